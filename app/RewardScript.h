// Script commands for the reward controller of the loaded screen (hub or workshop):
//   reward offer gold AMOUNT   a chest result of AMOUNT gold waits as the gold offer
//   reward offer item          a chest result of an item waits (the item offer follows)
//   reward park KIND VALUE     a declined reward joins the gift list (kind 0 takes a gold code)
//   reward draw N              N chest draws in hand now
#pragma once
#include "Script.h"

namespace app {

void AddRewardScript(Script& script);

}  // namespace app
