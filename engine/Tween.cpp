#include "engine/Tween.h"

namespace engine {

void TweenManager::update(float /*dt*/) { (void)engine_; }

}  // namespace engine
