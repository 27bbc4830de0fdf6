// Telling a section along every path of its draws: each draw takes each of
// its results once, so a section told along every path shows every value
// its tables can give it. For sections of few draws.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "core/character.h"
#include "core/teller.h"

namespace backstory {

// The draws of every path, one path after another.
class EveryDraw final : public DrawScript {
 public:
  int Next(int n) override {
    if (depth_ == path_.size()) path_.push_back({0, n});
    Step& step = path_[depth_++];
    step.width = n;
    return n > 0 ? step.result : 0;
  }
  void Restart() { depth_ = 0; }
  // The next path, false after the last one.
  bool Advance() {
    path_.resize(depth_);
    while (!path_.empty()) {
      Step& step = path_.back();
      if (++step.result < std::max(step.width, 1)) return true;
      path_.pop_back();
    }
    return false;
  }

 private:
  struct Step {
    int result;
    int width;
  };
  std::vector<Step> path_;
  std::size_t depth_ = 0;
};

// Tells `section` along every path of its draws, from the record `start`;
// `seen` reads what each path left.
template <class Section, class Seen>
void AlongEveryPath(const Character& start, Section section, Seen seen) {
  EveryDraw draws;
  const auto t = std::make_unique<Teller>(draws);
  do {
    draws.Restart();
    t->Clear();
    t->record = start;
    section(*t);
    seen(*t);
  } while (draws.Advance());
}

}  // namespace backstory
