// Carousel input, motion, glide-and-snap and recycling.
#include "hub/SliderBox.h"

#include <algorithm>
#include <cmath>

#include "core/Input.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Screen.h"
#include "hub/InputUtil.h"
#include "hub/SliderBoxIcon.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "state/FieldText.h"

namespace {
// Speed kept from one coasting frame to the next.
constexpr float kCoastingFactor = 0.95f;
}  // namespace

// Pausing ends the drag without going through OnTouchEnded, so the direction of the previous
// completed drag is kept. Speed and glide state are kept too, so on resuming the carousel moves on
// from where it stopped.
void SliderBox::SetPauseScroll(bool pause) {
  m_isPauseScroll = pause;
  if (pause) {
    m_isTouchDown = false;
    m_isTouchUp = true;
  }
}

float SliderBox::Depth() const {
  if (!m_camera) return 0.0f;
  // The distance is measured along z from the camera, the form in which ScreenToWorldPoint takes
  // its depth.
  return transform().position().z - m_camera->transform().position().z;
}

engine::Vector3 SliderBox::ScreenToWorldAtDepth(engine::Vector2 screen) const {
  if (!m_camera) return engine::Vector3(0.0f);
  return m_camera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, Depth()));
}

engine::Vector3 SliderBox::FocusPoint() const {
  return ScreenToWorldAtDepth({engine::Screen::width() * 0.5f, m_focusY * engine::Screen::height()});
}

void SliderBox::MoveY(float dy) {
  engine::Vector3 p = transform().position();
  p.y += dy;
  transform().SetPosition(p);
}

void SliderBox::Awake() {
  fieldtext::Bind("SliderBox.focusIconID", focusIconID);
  if (!m_camera) engine::Log::Warning("SliderBox: no camera is set; the carousel cannot follow the finger");
  m_isTouchUp = true;
  // Align to the first entry, then bring the carousel to the focus point and the camera over it.
  if (!m_sliderBoxIcons.empty() && m_sliderBoxIcons.front()) MoveY(FocusPoint().y - m_sliderBoxIcons.front()->y());
  // The focus point is read before the camera is moved, because its value depends on where the
  // camera stands.
  const engine::Vector3 focus = FocusPoint();
  transform().SetPosition(focus);
  if (m_camera) {
    engine::Transform& cam = m_camera->transform();
    cam.SetPosition(engine::Vector3(focus.x, focus.y, cam.position().z));
  }
  // The entries are laid out last, since moving their parent would carry them along. With the
  // carousel at y = 5 and an interval of 13 they stand at 5, -8, -21 and so on.
  const float y = transform().position().y;
  for (size_t i = 0; i < m_sliderBoxIcons.size(); ++i)
    if (SliderBoxIcon* icon = m_sliderBoxIcons[i])
      icon->transform().SetPosition(engine::Vector3(0.0f, y - m_iconInterval * static_cast<float>(i), 0.0f));
}

void SliderBox::Start() {
  JumpToIcon(focusIconID);
  // Taken after the jump, so that the jump does not count as distance moved since a touch, which
  // would make the hub refuse presses.
  m_onTouchBeganPositionY = transform().position().y;
}

void SliderBox::JumpToIcon(int id) {
  SliderBoxIcon* target = nullptr;
  for (auto& icon : m_sliderBoxIcons)
    if (icon && icon->id() == id) target = icon;
  if (!target) return;
  // With the carousel at 0 and the wanted entry at -26, d is -26 and everything moves up by 26.
  // Entries may then have left at the top, hence RecycleUp for a negative d.
  const float d = target->y() - transform().position().y;
  MoveY(-d);
  if (d < 0)
    RecycleUp();
  else
    RecycleDown();
}

void SliderBox::OnTouchBegan(engine::Vector2 screen) {
  if (m_isTouchDown) return;
  m_isTouchDown = true;
  m_onTouchBeganPositionY = transform().position().y;
  m_onTouchBeganScreenPointY = screen.y;
  m_isMagneticCling = false;
  // Remembers which point of the carousel was grabbed, so that it does not jump its origin to the
  // finger: a finger at 4 and a carousel at 1 give an offset of 3.
  m_onTouchBeganOffsetY = ScreenToWorldAtDepth(screen).y - transform().position().y;
  m_isTouchUp = false;
}

void SliderBox::OnTouchEnded(float screenY) {
  // A drag already ended by a pause must not set a direction when its finger lifts later.
  if (!m_isTouchDown) return;
  m_isTouchDown = false;
  m_onTouchEndedSignY = screenY > m_onTouchBeganScreenPointY ? 1 : (screenY < m_onTouchBeganScreenPointY ? -1 : 0);
  m_isTouchUp = true;
}

void SliderBox::Update() {
  if (m_isPauseScroll) return;
  const bool touch = engine::Input::touchSupported();

  // 1. Input.
  if (touch) {
    if (m_fingerId == -1) {
      // Touches over the UI start a drag too, so swiping across an entry's button works; the hub
      // tells a press from a drag by the distance moved.
      engine::Touch began = InputUtil::GetFirstTouch(engine::TouchPhase::Began, false);
      if (began.fingerId != -1) {
        m_fingerId = began.fingerId;
        m_fingerPosition = began.position;
        OnTouchBegan(began.position);
      }
    } else {
      engine::Touch ended =
          InputUtil::GetTouchWithFingerId(m_fingerId, {engine::TouchPhase::Canceled, engine::TouchPhase::Ended});
      if (ended.fingerId != -1) {
        m_fingerId = -1;
        OnTouchEnded(ended.position.y);
      } else if (InputUtil::GetTouchWithFingerId(m_fingerId, {}).fingerId == -1) {
        // The finger lifted while the carousel was paused (its ended record came and went
        // unseen): forget it, or no later touch could ever start a drag.
        m_fingerId = -1;
        OnTouchEnded(m_fingerPosition.y);
      }
    }
  } else if (engine::Input::GetMouseButtonDown(0)) {
    OnTouchBegan(engine::Input::mousePosition());
  } else if (engine::Input::GetMouseButtonUp(0)) {
    OnTouchEnded(engine::Input::mousePosition().y);
  }

  // 2. Motion.
  if (m_isTouchDown) {
    engine::Vector2 pointer = engine::Input::mousePosition();
    if (touch) {
      engine::Touch t = InputUtil::GetTouchWithFingerId(m_fingerId, {});
      if (t.fingerId != -1) m_fingerPosition = t.position;
      pointer = m_fingerPosition;
    }
    const float w = ScreenToWorldAtDepth(pointer).y;
    // With the finger at 9, an offset of 3 and the carousel at 1, 5 units remain and a tenth of
    // them, 0.5, is covered this frame. The last such speed is what coasting starts from.
    m_velocityY = (w - m_onTouchBeganOffsetY - transform().position().y) * m_frictionY;
    MoveY(m_velocityY);
  } else if (m_isMagneticCling) {
    MagneticCling();
    MoveY(m_velocityY);
  } else {
    // A release speed of 1.0 first drops below 0.25 on the 28th coasting frame; the glide then
    // takes over on the frame after.
    m_velocityY *= kCoastingFactor;
    MoveY(m_velocityY);
    if (std::fabs(m_velocityY) < m_enterMagneticClingMinSpeed) m_isMagneticCling = true;
  }
  // This is the net displacement, not the path travelled: dragging away and back brings it down to
  // 0 again.
  m_currentToTouchBeganDistance = std::fabs(transform().position().y - m_onTouchBeganPositionY);

  // 3. Recycling.
  if (m_velocityY > 0)
    RecycleUp();
  else
    RecycleDown();

  // 4. The skies the middle switches to next, nearest first, for the renderer to get ready.
  NameUpcomingSkies();
}

void SliderBox::NameUpcomingSkies() {
  engine::Scene* scene = gameObject().scene();
  if (!scene) return;
  const float focusY = FocusPoint().y;
  std::vector<std::pair<float, SliderBoxIcon*>> byDistance;
  for (auto& ref : m_sliderBoxIcons)
    if (SliderBoxIcon* icon = ref; icon && icon->m_materialSkybox) byDistance.emplace_back(std::fabs(icon->y() - focusY), icon);
  std::sort(byDistance.begin(), byDistance.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The list is rebuilt on each unpaused frame, so the old order must go first or it would grow
  // without end.
  scene->upcomingSkyboxes.clear();
  for (const auto& [distance, icon] : byDistance) scene->upcomingSkyboxes.push_back(icon->m_materialSkybox);
}

void SliderBox::MagneticCling() {
  const float f = FocusPoint().y;
  // The current speed decides the direction; the last drag's direction counts only at zero speed.
  // When both are 0, the nearest entry on either side is taken.
  const int s = m_velocityY > 0 ? 1 : (m_velocityY < 0 ? -1 : m_onTouchEndedSignY);
  // Scan from the last entry to the first; strict comparisons keep the first one met on a tie.
  SliderBoxIcon* target = nullptr;
  // Holds a signed offset while there is a direction and an absolute distance when there is none.
  float best = 0;
  for (auto it = m_sliderBoxIcons.rbegin(); it != m_sliderBoxIcons.rend(); ++it) {
    SliderBoxIcon* icon = *it;
    if (!icon) continue;
    const float dy = icon->y() - f;
    if (s > 0) {
      // Moving up, only entries below the line qualify, and the largest negative offset is the
      // nearest. Of 8, -5 and -18 it picks -5, which the glide at 0.25 a frame snaps on the 20th
      // frame.
      if (dy < 0 && (!target || dy > best)) target = icon, best = dy;
    } else if (s < 0) {
      if (dy > 0 && (!target || dy < best)) target = icon, best = dy;
    } else if (!target || std::fabs(dy) < best) {
      target = icon, best = std::fabs(dy);
    }
  }
  // With no entry on that side the speed stays as it is, and Update keeps moving the carousel by
  // it.
  if (!target) return;
  focusIconID = target->id();
  const float d = f - target->y();
  // The snap distance equals one glide step, so the glide cannot step past the line and swing back
  // and forth around it.
  if (std::fabs(d) <= m_enterMagneticClingMinSpeed) {
    MoveY(d);
    // Update still calls MoveY after this method, so a speed left over would push the entry off
    // the line again.
    m_velocityY = 0;
    m_isMagneticCling = false;
    // The snap uses up the drag's direction. Kept, the glide that restarts on the next frame
    // would look for the next entry beyond the line and the carousel would never come to rest
    // after a swipe; cleared, it settles on the entry it has just snapped.
    m_onTouchEndedSignY = 0;
  } else {
    m_velocityY = m_enterMagneticClingMinSpeed * (d >= 0 ? 1.0f : -1.0f);
  }
}

bool SliderBox::OutAtTop(const SliderBoxIcon& icon) const {
  const float top = ScreenToWorldAtDepth({0.0f, static_cast<float>(engine::Screen::height())}).y;
  // The entry's lower edge is tested, so it counts as out only once it has wholly left; without an
  // edge point its own y stands in.
  const float low = icon.m_minPoint ? icon.m_minPoint->position().y : icon.y();
  return top < low;
}

bool SliderBox::OutAtBottom(const SliderBoxIcon& icon) const {
  const float bottom = ScreenToWorldAtDepth({0.0f, 0.0f}).y;
  const float high = icon.m_maxPoint ? icon.m_maxPoint->position().y : icon.y();
  return high < bottom;
}

// Must run before either recycling pass, because both dereference the entries without a null test.
void SliderBox::DropMissingIcons() {
  std::erase_if(m_sliderBoxIcons, [](const engine::Ref<SliderBoxIcon>& icon) { return !icon; });
}

void SliderBox::RecycleUp() {
  DropMissingIcons();
  // The entries to move are counted before the first one moves, since each move changes the front
  // of the list.
  size_t k = 0;
  while (k < m_sliderBoxIcons.size() && OutAtTop(*m_sliderBoxIcons[k])) ++k;
  for (size_t i = 0; i < k; ++i) {
    // Holds its own reference, because the list slot is erased before the entry is added at the
    // other end.
    engine::Ref<SliderBoxIcon> first = m_sliderBoxIcons.front();
    engine::Vector3 p = first->transform().position();
    // With entries at 26, 13, 0, -13 and -26, the one at 26 goes to -39. Measuring from the
    // current last entry keeps the spacing even when several move in one pass.
    p.y = m_sliderBoxIcons.back()->y() - m_iconInterval;
    first->transform().SetPosition(p);
    m_sliderBoxIcons.erase(m_sliderBoxIcons.begin());
    m_sliderBoxIcons.push_back(first);
    first->transform().SetAsLastSibling();
  }
}

void SliderBox::RecycleDown() {
  DropMissingIcons();
  size_t k = 0;
  while (k < m_sliderBoxIcons.size()) {
    // Counts from the end of the list and stops at the first entry still in view, so just an
    // unbroken run at the bottom moves.
    if (!OutAtBottom(*m_sliderBoxIcons[m_sliderBoxIcons.size() - 1 - k])) break;
    ++k;
  }
  for (size_t i = 0; i < k; ++i) {
    engine::Ref<SliderBoxIcon> last = m_sliderBoxIcons.back();
    engine::Vector3 p = last->transform().position();
    // The mirror of RecycleUp: with entries from 26 down to -26, the last goes to 39 and becomes
    // the new front, keeping the list in top-to-bottom order.
    p.y = m_sliderBoxIcons.front()->y() + m_iconInterval;
    last->transform().SetPosition(p);
    m_sliderBoxIcons.pop_back();
    m_sliderBoxIcons.insert(m_sliderBoxIcons.begin(), last);
    last->transform().SetAsFirstSibling();
  }
}
