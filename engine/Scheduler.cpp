#include "engine/Scheduler.h"

namespace engine {

void Scheduler::update(float /*dt*/) { (void)engine_; }

}  // namespace engine
