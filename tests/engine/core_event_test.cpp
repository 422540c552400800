// Events: who is called when listeners come and go during a call, and that a copied event (a
// cloned component's) keeps listeners of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Event.h"

namespace {

using engine::Event;

TEST(EventTest, ListenersThatComeAndGoDuringACall) {
  Event<int> e;
  std::vector<std::string> calls;
  int second = 0, third = 0;
  e.Subscribe([&](int v) {
    calls.push_back("first " + std::to_string(v));
    e.Unsubscribe(second);  // the next one is not called any more
    third = e.Subscribe([&](int w) { calls.push_back("late " + std::to_string(w)); });
  });
  second = e.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
  e.Subscribe([&](int v) { calls.push_back("last " + std::to_string(v)); });
  e.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "last 1"})) << "one subscribed during the call waits for the next";
  EXPECT_FALSE(e.IsSubscribed(second));
  EXPECT_TRUE(e.IsSubscribed(third));
  calls.clear();
  e.Invoke(2);  // the one from the first call now; the one this call adds, not yet
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "last 2", "late 2"}));
}

TEST(EventTest, ManyListenersAndAListenerThatRemovesItself) {
  Event<> e;
  int calls = 0;
  std::vector<int> ids;
  for (int i = 0; i < 20; ++i) ids.push_back(e.Subscribe([&calls] { ++calls; }));
  int self = 0;
  self = e.Subscribe([&] {
    ++calls;
    e.Unsubscribe(self);
  });
  e.Invoke();
  e.Invoke();
  EXPECT_EQ(calls, 21 + 20);
  EXPECT_EQ(e.listenerCount(), 20);
}

TEST(EventTest, ACopyKeepsListenersOfItsOwn) {
  Event<> original;
  int calls = 0;
  const int id = original.Subscribe([&calls] { ++calls; });
  Event<> copy = original;
  copy.Unsubscribe(id);
  original.Invoke();
  copy.Invoke();
  EXPECT_EQ(calls, 1) << "unsubscribing in the copy leaves the original's listener";
  copy.Subscribe([&calls] { calls += 10; });
  original.Invoke();
  EXPECT_EQ(calls, 2);
}

}  // namespace
