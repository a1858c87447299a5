#include <morvex/Animation.h>

#include <algorithm>
#include <cmath>

#include <morvex/AnimationKeyFrameIterator.h>
#include <morvex/AnimationTargetIterator.h>
#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/SceneSerialiser.h>

namespace morvex {

namespace {

const char* const kSourceFile = "Animation.cpp";

}  // namespace

AnimationLink::AnimationLink(Animation* animation) : animation_(animation) { Watch(); }
AnimationLink::AnimationLink(const AnimationLink& other) : animation_(other.animation_) { Watch(); }
AnimationLink& AnimationLink::operator=(const AnimationLink& other) {
  if (this != &other) {
    Unwatch();
    animation_ = other.animation_;
    Watch();
  }
  return *this;
}
AnimationLink::~AnimationLink() { Unwatch(); }

void AnimationLink::Watch() {
  if (animation_ != nullptr) animation_->links_.push_back(this);
}

void AnimationLink::Unwatch() {
  if (animation_ == nullptr) return;
  auto& links = animation_->links_;
  links.erase(std::remove(links.begin(), links.end(), this), links.end());
}

Animation::Animation(AbstractSceneItemFactory& factory)
    : SceneItem(factory), animationStarted_("AnimationStarted", true), animationStopped_("AnimationStopped", true) {
  animationStarted_.SetSceneItem(*this);
  animationStopped_.SetSceneItem(*this);
}

Animation::~Animation() {
  for (AnimationLink* link : links_) link->animation_ = nullptr;
}

void Animation::SetAnimationType(const AbstractProperty::Type& type) { animationType_ = type; }
const AbstractProperty::Type& Animation::GetAnimationType() const { return animationType_; }
void Animation::SetDuration(float seconds) { duration_ = seconds; }
float Animation::GetDuration() const { return duration_; }

AnimationKeyFrame* Animation::CreateFrameOfType(AbstractProperty::Type type) {
  AnimationKeyFrame* frame = AnimationKeyFrame::Create(type);
  if (frame == nullptr) return nullptr;
  frame->owner_ = this;
  ownedFrames_.emplace_back(frame);
  return frame;
}

void Animation::AddKeyFrame(AnimationKeyFrame* frame) {
  if (frame == nullptr) return;
  if (frame->owner_ != nullptr && frame->owner_ != this) {
    MORVEX_THROW("Animation::AddKeyFrame: the key frame belongs to another animation (item " +
                 std::to_string(frame->owner_->GetId()) + ")");
  }
  if (std::find(frames_.begin(), frames_.end(), frame) != frames_.end()) return;
  if (frame->owner_ == nullptr) {
    frame->owner_ = this;
    ownedFrames_.emplace_back(frame);
  }
  frames_.push_back(frame);
}

void Animation::RemoveKeyFrame(AnimationKeyFrame* frame) {
  frames_.erase(std::remove(frames_.begin(), frames_.end(), frame), frames_.end());
}

// Frame times are the frames' own fields, which may change at any time; equal
// times keep the order the frames were added in.
void Animation::SortFrames() const {
  std::stable_sort(frames_.begin(), frames_.end(),
                   [](const AnimationKeyFrame* a, const AnimationKeyFrame* b) { return a->GetTime() < b->GetTime(); });
}

AnimationKeyFrameIterator Animation::GetNewKeyFrameIterator() const {
  return AnimationKeyFrameIterator(const_cast<Animation*>(this));
}

int Animation::GetKeyFrameCount() const { return static_cast<int>(frames_.size()); }

AnimationKeyFrame* Animation::FrameAtIndex(int index) {
  if (index < 0 || index >= GetKeyFrameCount()) return nullptr;
  SortFrames();
  return frames_[index];
}

AnimationKeyFrame* Animation::FrameAtTime(float time) {
  SortFrames();
  AnimationKeyFrame* found = nullptr;
  for (AnimationKeyFrame* frame : frames_) {
    if (frame->GetTime() > time) break;
    found = frame;
  }
  return found;
}

void Animation::AddTarget(AnimationTarget* target) {
  if (target != nullptr) targets_.emplace_back(new AnimationTarget(*target));
}

void Animation::RemoveTarget(AnimationTarget* target) {
  if (target == nullptr) return;
  auto same = std::find_if(targets_.begin(), targets_.end(),
                           [target](const std::unique_ptr<AnimationTarget>& t) { return t.get() == target; });
  if (same == targets_.end()) {
    same = std::find_if(targets_.begin(), targets_.end(), [target](const std::unique_ptr<AnimationTarget>& t) {
      return t->sceneItem_.get() == target->sceneItem_.get() && t->sceneItemProperty_ == target->sceneItemProperty_;
    });
  }
  if (same == targets_.end()) return;
  removedTargets_.push_back(std::move(*same));
  targets_.erase(same);
}

void Animation::RemoveTargets() {
  for (auto& target : targets_) removedTargets_.push_back(std::move(target));
  targets_.clear();
}

AnimationTargetIterator Animation::GetNewTargetIterator() const {
  return AnimationTargetIterator(const_cast<Animation*>(this));
}

int Animation::GetTargetCount() const { return static_cast<int>(targets_.size()); }

AnimationTarget& Animation::GetTargetAtIndex(int index) {
  if (index >= 0 && index < GetTargetCount()) return *targets_[index];
  // Never destroyed: what a caller wrote into it must not be released while
  // the program exits, after the items' world is gone.
  static AnimationTarget* const none = new AnimationTarget();
  none->sceneItem_ = nullptr;
  none->sceneItemProperty_ = nullptr;
  return *none;
}

void Animation::ResolveSavedTarget(SceneSerialiser& serialiser, int index, const tstring& propertyName) {
  if (index < 0 || index >= GetTargetCount() || index >= static_cast<int>(savedTargets_.size())) return;
  SceneItem* item = serialiser.GetSceneItemById(savedTargets_[index].itemId);
  if (item == nullptr) return;
  AnimationTarget& target = *targets_[index];
  target.sceneItem_ = item;
  target.sceneItemProperty_ = item->GetPropertyByName(propertyName);
}

void Animation::Start() { Start(0.0); }

void Animation::Start(double position) {
  position_ = position;
  hasLastTime_ = false;
  state_ = PlaybackState_Started;
  if (!targets_.empty() && targets_.front()->sceneItemProperty_ != nullptr) {
    for (AnimationKeyFrame* frame : frames_) {
      if (frame->GetUseExistingValue()) frame->TakeValueOf(*targets_.front()->sceneItemProperty_);
    }
  }
  animationStarted_.Emit(position);
}

void Animation::Stop() {
  if (state_ == PlaybackState_Stopped) return;
  state_ = PlaybackState_Stopped;
  animationStopped_.Emit();
}

void Animation::Pause() {
  if (state_ == PlaybackState_Started) state_ = PlaybackState_Paused;
}

void Animation::Resume() {
  if (state_ != PlaybackState_Paused) return;
  state_ = PlaybackState_Started;
  hasLastTime_ = false;
}

Animation::PlaybackState Animation::GetState() const { return state_; }
void Animation::ToggleStartStop() { state_ == PlaybackState_Started ? Stop() : Start(); }
double Animation::GetPosition() const { return position_; }

void Animation::SetInterpolationMethod(const InterpolationMethod method) { interpolation_ = method; }
Animation::InterpolationMethod Animation::GetInterpolationMethod() const { return interpolation_; }
void Animation::UseShortestPath(const bool use) { shortestPath_ = use; }
bool Animation::UseShortestPath() const { return shortestPath_; }
void Animation::SetBehaviour(Behaviour behaviour) { behaviour_ = behaviour; }
Animation::Behaviour Animation::GetBehaviour() const { return behaviour_; }

void Animation::Interpolate(float t, AnimationKeyFrame* from, AnimationKeyFrame* to) {
  if (from == nullptr) from = to;
  if (to == nullptr) to = from;
  if (from == nullptr) return;
  // Numbers outside the three methods blend as the linear one does.
  const auto blend = interpolation_ == InterpolationMethod_Spherical ? AnimationKeyFrame::BlendSpherical
                     : interpolation_ == InterpolationMethod_None    ? AnimationKeyFrame::BlendNone
                                                                     : AnimationKeyFrame::BlendLinear;
  for (auto& target : targets_) {
    if (target->sceneItemProperty_ != nullptr)
      from->WriteBetween(*to, t, blend, shortestPath_, *target->sceneItemProperty_);
  }
}

void Animation::ApplyAt(double position) {
  if (frames_.empty()) return;
  SortFrames();
  auto after = std::find_if(frames_.begin(), frames_.end(),
                            [position](const AnimationKeyFrame* f) { return f->GetTime() > position; });
  if (after == frames_.begin()) return Interpolate(0.0f, *after, *after);
  if (after == frames_.end()) return Interpolate(1.0f, frames_.back(), frames_.back());
  AnimationKeyFrame* before = *(after - 1);
  const double span = (*after)->GetTime() - before->GetTime();
  Interpolate(static_cast<float>((position - before->GetTime()) / span), before, *after);
}

void Animation::Render(double timeMs, IRenderer&) {
  if (state_ != PlaybackState_Started) return;
  if (hasLastTime_) position_ += (timeMs - lastTime_) / 1000.0;
  lastTime_ = timeMs;
  hasLastTime_ = true;
  if (position_ >= duration_) {
    if (behaviour_ == StopOnCompleted || duration_ <= 0.0f) {
      position_ = std::max(0.0, static_cast<double>(duration_));
      ApplyAt(position_);
      Stop();
      return;
    }
    position_ = std::fmod(position_, static_cast<double>(duration_));
  }
  ApplyAt(position_);
}

void Animation::ResolveReferences(const SceneItems& from, const SceneItems& to) {
  for (auto& target : targets_) {
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
      if (target->sceneItem_.get() != from[i] || to[i] == nullptr) continue;
      const AbstractProperty* old = target->sceneItemProperty_;
      target->sceneItem_ = to[i];
      target->sceneItemProperty_ = old != nullptr ? to[i]->GetPropertyByName(old->GetName(), old->GetType()) : nullptr;
      break;
    }
  }
}

void Animation::Serialize(Archive& archive) {
  SceneItem::Serialize(archive);
  int32_t type = animationType_, interpolation = interpolation_, behaviour = behaviour_;
  archive.Transfer(type);
  archive.Transfer(duration_);
  archive.Transfer(interpolation);
  archive.Transfer(behaviour);
  archive.Transfer(shortestPath_);
  if (!archive.IsLoading()) {
    SortFrames();
    archive.WriteInt32(static_cast<int32_t>(frames_.size()));
    for (AnimationKeyFrame* frame : frames_) {
      archive.WriteInt32(frame->GetType());
      frame->Serialize(archive);
    }
    archive.WriteInt32(static_cast<int32_t>(targets_.size()));
    for (auto& target : targets_) {
      archive.WriteInt32(target->sceneItem_ ? target->sceneItem_->GetId() : 0);
      archive.WriteString(target->sceneItemProperty_ != nullptr ? target->sceneItemProperty_->GetName() : "");
    }
    return;
  }
  animationType_ = static_cast<AbstractProperty::Type>(type);
  interpolation_ = static_cast<InterpolationMethod>(interpolation);
  behaviour_ = static_cast<Behaviour>(behaviour);
  frames_.clear();
  const int32_t frameCount = archive.ReadCount("animation key frames", 13);
  for (int32_t i = 0; i < frameCount; ++i) {
    int32_t frameType = 0;
    archive.ReadInt32(frameType);
    AnimationKeyFrame* frame = CreateFrameOfType(static_cast<AbstractProperty::Type>(frameType));
    if (frame == nullptr) {
      MORVEX_THROW("Animation: key frame " + std::to_string(i) + " of item " + std::to_string(GetId()) +
                   " has the type code " + std::to_string(frameType) + ", which no key frame animates");
    }
    frame->Serialize(archive);
    frames_.push_back(frame);
  }
  RemoveTargets();
  savedTargets_.clear();
  const int32_t targetCount = archive.ReadCount("animation targets", 8);
  for (int32_t i = 0; i < targetCount; ++i) {
    SavedTarget saved{0, ""};
    archive.ReadInt32(saved.itemId);
    archive.ReadString(saved.propertyName);
    savedTargets_.push_back(saved);
    targets_.emplace_back(new AnimationTarget());
  }
}

void Animation::OnSceneItemsLoaded(SceneSerialiser& serialiser) {
  SceneItem::OnSceneItemsLoaded(serialiser);
  for (int i = 0; i < static_cast<int>(savedTargets_.size()); ++i)
    ResolveSavedTarget(serialiser, i, savedTargets_[i].propertyName);
}

void Animation::ExtendPropertyMap() {
  SceneItem::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new TypedProperty<float>("Duration", Delegate0<float>(this, &Animation::GetDuration),
                                                  Delegate1<float, void>(this, &Animation::SetDuration)));
}

void Animation::ExtendSignalMap() {
  SceneItem::ExtendSignalMap();
  if (!signals_) return;
  signals_->push_back(&animationStarted_);
  signals_->push_back(&animationStopped_);
}

void Animation::ExtendSlotMap() { SceneItem::ExtendSlotMap(); }

Animation* CastSceneItemToAnimation(SceneItem* item) { return dynamic_cast<Animation*>(item); }

}  // namespace morvex
