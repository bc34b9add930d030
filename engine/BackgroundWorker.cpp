/*
 * Runs queued jobs one at a time on one thread, with mutex_ guarding the queue and the stop flag.
 */
#include "engine/BackgroundWorker.h"

namespace engine {

BackgroundWorker::BackgroundWorker()
    : thread_([this] {
          std::unique_lock lock(mutex_);
          for (;;) {
              wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
              if (stop_)
                  return;
              auto job = std::move(jobs_.front());
              jobs_.pop_front();
              // The lock is released during the job so that run can queue more meanwhile, even
              // from the job itself.
              lock.unlock();
              job();
              lock.lock();
          }
      }) {}

BackgroundWorker::~BackgroundWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void BackgroundWorker::run(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

}  // namespace engine
