// The parts tray piece "pag" + n: the picture of the next part. Touching it pays the part's price
// (when it has one); dragging it out of the tray drops the loose 3D part "mo" + n at the finger
// and hands the drag on to it, so one movement of the finger carries the part from the tray to
// its slot.
#pragma once
#include <memory>

#include "core/Math.h"
#include "core/Object.h"

namespace engine {
class AudioClip;
class Image;
}  // namespace engine

class ImgMove : public engine::Component {
 public:
  /// The drag-out box around the tray's centre, screen units: inside it the piece is still in
  /// the tray (both inclusive).
  static constexpr float kTrayHalfWidth = 140.0f;
  static constexpr float kTrayHalfHeight = 120.0f;
  /// The gold the warning light waits for.
  static constexpr int kWarningGold = 500;

  engine::Ref<engine::Image> img;
  engine::Vector3 offsetPos{0.0f};
  /// The tray's background "Background"; its position is the centre of the drag-out test.
  engine::Ref<engine::Image> background;
  /// The piece is held.
  bool isCatch = false;
  /// Where the piece rests in the tray.
  engine::Vector3 initPos{0.0f};
  engine::Ref<engine::Image> replaceImg;
  std::shared_ptr<engine::AudioClip> clip;
  /// The warning light that blinks while the player lacks the gold for the part.
  engine::Ref<engine::GameObject> redObj;
  bool noMoneyPay = false;
  /// The price overlay; while it shows, the part is not paid for.
  engine::Ref<engine::GameObject> payObj;
  engine::Ref<engine::GameObject> dinoBox;
  /// Touched since the piece was last put back.
  bool once = false;
  /// Where the piece goes when the component is disabled.
  engine::Vector3 m_imgPositionRecord{0.0f};

  /// Remembers the piece's place in the tray on a portrait screen (once a run).
  void RecordImgInitPos();

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  bool ReceivesPointerEvents() const override { return true; }

 private:
  void DropPart(int n, engine::Vector2 pointer, int pointerId);
  bool started_ = false;
};
