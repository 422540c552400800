// The hub's endless dinosaur carousel. The player drags it up or down; when the finger lifts it
// coasts (losing 5 % of its speed a frame), then glides at a steady speed onto the nearest model
// in the direction of travel and snaps it onto the focus line. Entries that leave the screen at
// one end re-enter at the other, so the five models repeat without end. Other screens pause it
// while a panel covers it.
//
// Units: world units and world units per frame (the motion is per frame, as the game was tuned).
// The entries (SliderBoxIcon) are children of this object, so moving it moves them all.
#pragma once
#include <vector>

#include "core/Math.h"
#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class Camera;
}
class SliderBoxIcon;

class SliderBox : public engine::Component {
 public:
  /// Id of the entry last chosen as the glide target; outlives the hub scene, so the hub reopens
  /// on the dinosaur the player last looked at.
  static inline int focusIconID = 0;

  // ---- set in the scene ----
  /// Height of the focus line as a fraction of the screen height, from the bottom (0 … 1).
  float m_focusY = 0.52f;
  /// Speed (units a frame) below which coasting turns into the glide; also the glide speed and
  /// the distance from which the glide snaps.
  float m_enterMagneticClingMinSpeed = 0.25f;
  /// Distance between neighbouring entries.
  float m_iconInterval = 13;
  /// Fraction of the remaining distance to the finger covered each frame while dragging.
  float m_frictionY = 0.1f;
  /// The camera that shows the carousel.
  engine::Ref<engine::Camera> m_camera;
  /// The entries from top to bottom; recycling keeps this order up to date.
  std::vector<engine::Ref<SliderBoxIcon>> m_sliderBoxIcons;

  // ---- state ----
  /// Finger being tracked on a touch screen, -1 = none.
  int m_fingerId = -1;
  /// A drag is in progress.
  bool m_isTouchDown = false;
  /// World y under the finger minus the carousel's y when the drag began.
  float m_onTouchBeganOffsetY = 0;
  /// The glide-and-snap phase is on.
  bool m_isMagneticCling = false;
  /// Carousel y when the last touch began.
  float m_onTouchBeganPositionY = 0;
  /// Screen y of the touch when it began.
  float m_onTouchBeganScreenPointY = 0;
  /// Direction of the last completed drag: +1 up, -1 down, 0 none (a tap).
  int m_onTouchEndedSignY = 0;

  /// Frozen: no input, no motion. Pausing also ends a drag in progress.
  bool isPauseScroll() const { return m_isPauseScroll; }
  void SetPauseScroll(bool pause);
  /// Current vertical speed, world units a frame.
  float velocityY() const { return m_velocityY; }
  /// How far the carousel has moved since the last touch began (the hub's buttons ignore a press
  /// once it has moved: the touch was a drag).
  float currentToTouchBeganDistance() const { return m_currentToTouchBeganDistance; }
  bool isTouchUp() const { return m_isTouchUp; }

  /// The world point under (half the screen width, m_focusY of its height) at the carousel's
  /// depth; its y is the focus line.
  engine::Vector3 FocusPoint() const;
  /// The world point under a screen point at the carousel's depth.
  engine::Vector3 ScreenToWorldAtDepth(engine::Vector2 screen) const;
  /// Moves the carousel so that the entry with that id sits where the carousel was, then
  /// recycles; nothing happens for an id not in the list.
  void JumpToIcon(int id);
  /// Moves leading entries that are out at the top to the bottom, in order.
  void RecycleUp();
  /// Moves trailing entries that are out at the bottom to the top, in order.
  void RecycleDown();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void OnTouchBegan(engine::Vector2 screen);
  void OnTouchEnded(float screenY);
  void MagneticCling();
  void MoveY(float dy);
  // Names the entries' skies to the scene, nearest the focus line first (the scene's
  // upcomingSkyboxes): the renderer draws the next one ahead.
  void NameUpcomingSkies();
  bool OutAtTop(const SliderBoxIcon& icon) const;
  bool OutAtBottom(const SliderBoxIcon& icon) const;
  float Depth() const;
  // An entry destroyed with its object leaves the list (the rest keep their order).
  void DropMissingIcons();

  bool m_isPauseScroll = false;
  float m_velocityY = 0;
  float m_currentToTouchBeganDistance = 0;
  bool m_isTouchUp = true;
  // Where the tracked finger was last seen, for the drag when its record is gone.
  engine::Vector2 m_fingerPosition{0.0f};
};
