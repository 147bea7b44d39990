#include "interpreter/copy_progress.h"

#include <algorithm>
#include <string>

#include "platform/base/text_format.h"

namespace zk::batch {
namespace {

constexpr long long kQuietMs = 1000;   // a copy this short shows nothing
constexpr long long kRefreshMs = 200;  // between two updates of the line

}  // namespace

CopyProgress::CopyProgress(const Console& console, const Milliseconds& clock)
    : console_(console), clock_(clock), started_(clock()) {}

CopyProgress::~CopyProgress() {
  if (width_ > 0) console_.write("\r" + std::string(width_, ' ') + "\r");
}

void CopyProgress::update(std::uint64_t done, std::uint64_t total) {
  if (!console_.shows_progress || total == 0) return;
  const long long now = clock_();
  if (now - started_ < kQuietMs || (shown_at_ >= 0 && now - shown_at_ < kRefreshMs)) return;
  shown_at_ = now;
  const std::string line =
      format("%llu of %llu bytes copied (%llu%%)", static_cast<unsigned long long>(done),
             static_cast<unsigned long long>(total), static_cast<unsigned long long>(done * 100 / total));
  // A shorter line than the last is padded, so none of the last stays.
  const std::string padding(width_ > line.size() ? width_ - line.size() : 0, ' ');
  console_.write("\r" + line + padding);
  width_ = std::max(width_, line.size());
}

}  // namespace zk::batch
