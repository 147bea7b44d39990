#include "platform/os/short_name_ranks.h"

#include <algorithm>
#include <numeric>

namespace zk {
namespace {

// The groups that rank a basis are named by a key: its first 6
// characters, or the whole basis and '\0' when it is shorter. The key's
// prefix of min(k, size) characters names the group of prefix length k.
std::size_t key_size(const std::string& basis) { return std::min(basis.size() + 1, dos::kLongestTailPrefix); }
char key_character(const std::string& basis, std::size_t depth) {
  return depth <= basis.size() ? basis[depth - 1] : '\0';
}

}  // namespace

ShortNameRanks::ShortNameRanks(std::vector<std::string_view> batch)
    : batch_(std::move(batch)), by_long_name_(batch_.size()), shown_(batch_.size(), false) {
  std::iota(by_long_name_.begin(), by_long_name_.end(), 0);
  std::sort(by_long_name_.begin(), by_long_name_.end(),
            [&](std::uint32_t a, std::uint32_t b) { return batch_[a] < batch_[b]; });

  // Every (group, position, prefix length) a name belongs to; taken in
  // long-name order, so each group's positions come in order.
  struct Membership {
    std::uint32_t group;
    std::uint32_t position;
    std::uint32_t depth;
  };
  std::vector<Membership> memberships;
  for (std::uint32_t position = 0; position < by_long_name_.size(); ++position) {
    const dos::ShortForm form = dos::short_form(batch_[by_long_name_[position]]);
    auto [root, added] =
        extension_roots_.try_emplace(form.extension, static_cast<std::uint32_t>(groups_.size()));
    if (added) groups_.push_back({});
    std::uint32_t group = root->second;
    for (std::uint32_t depth = 1; depth <= key_size(form.basis); ++depth) {
      const char character = key_character(form.basis, depth);
      const std::uint32_t existing = child(group, character);
      group = existing != kNone ? existing : add_child(group, character);
      memberships.push_back({group, position, depth});
    }
  }
  std::stable_sort(memberships.begin(), memberships.end(),
                   [](const Membership& a, const Membership& b) { return a.group < b.group; });

  member_positions_.resize(memberships.size());
  counted_between_.assign(memberships.size(), 0);
  member_entries_.assign(by_long_name_.size() * dos::kLongestTailPrefix, kNone);
  for (std::uint32_t entry = 0; entry < memberships.size(); ++entry) {
    const Membership& membership = memberships[entry];
    Group& group = groups_[membership.group];
    if (group.members_size == 0) group.members_begin = entry;
    ++group.members_size;
    member_positions_[entry] = membership.position;
    member_entries_[membership.position * dos::kLongestTailPrefix + membership.depth - 1] = entry;
  }
  // A basis shorter than the prefix is ranked among the same bases.
  for (std::size_t slot = 0; slot < member_entries_.size(); ++slot) {
    if (member_entries_[slot] == kNone) member_entries_[slot] = member_entries_[slot - 1];
  }
}

std::uint32_t ShortNameRanks::child(std::uint32_t parent, char character) const {
  std::uint32_t group = groups_[parent].first_child;
  while (group != kNone && groups_[group].last_character != character) group = groups_[group].next_sibling;
  return group;
}

std::uint32_t ShortNameRanks::add_child(std::uint32_t parent, char character) {
  const auto added = static_cast<std::uint32_t>(groups_.size());
  groups_.push_back({.last_character = character, .next_sibling = groups_[parent].first_child});
  groups_[parent].first_child = added;
  return added;
}

std::uint32_t ShortNameRanks::members_before(const Group& group, std::uint32_t position) const {
  // A group of the whole batch, as names that share a long prefix make it,
  // holds every position.
  if (group.members_size == by_long_name_.size()) return position;
  const auto begin = member_positions_.begin() + group.members_begin;
  return static_cast<std::uint32_t>(std::lower_bound(begin, begin + group.members_size, position) - begin);
}

void ShortNameRanks::count(std::string_view long_name) {
  const dos::ShortForm form = dos::short_form(long_name);
  if (form.keeps_form) return;
  const auto root = extension_roots_.find(form.extension);
  if (root == extension_roots_.end()) return;

  // The batch names after this one in long-name order start at position.
  const auto after =
      std::upper_bound(by_long_name_.begin(), by_long_name_.end(), long_name,
                       [&](std::string_view name, std::uint32_t i) { return name < batch_[i]; });
  const auto position = static_cast<std::uint32_t>(after - by_long_name_.begin());
  if (position > 0 && batch_[*(after - 1)] == long_name) shown_[*(after - 1)] = true;

  std::uint32_t group = root->second;
  for (std::size_t depth = 1; depth <= key_size(form.basis); ++depth) {
    group = child(group, key_character(form.basis, depth));
    if (group == kNone) return;
    const Group& found = groups_[group];
    // The name falls just before the first member after it.
    const std::uint32_t next_member = members_before(found, position);
    if (next_member < found.members_size) ++counted_between_[found.members_begin + next_member];
  }
}

std::vector<std::optional<std::string>> ShortNameRanks::generated_names() const {
  // A member's rank: the names counted before it in its group.
  std::vector<std::size_t> ranks(counted_between_.size());
  for (const Group& group : groups_) {
    std::size_t before = 0;
    for (std::uint32_t entry = group.members_begin; entry < group.members_begin + group.members_size;
         ++entry) {
      before += counted_between_[entry];
      ranks[entry] = before;
    }
  }
  std::vector<std::optional<std::string>> names(batch_.size());
  for (std::uint32_t position = 0; position < by_long_name_.size(); ++position) {
    const std::uint32_t index = by_long_name_[position];
    if (!shown_[index]) continue;
    dos::TailRanks tail_ranks{};
    for (std::size_t k = 1; k <= dos::kLongestTailPrefix; ++k) {
      tail_ranks[k - 1] = ranks[member_entries_[position * dos::kLongestTailPrefix + k - 1]];
    }
    names[index] = dos::generated_name(dos::short_form(batch_[index]), tail_ranks);
  }
  return names;
}

}  // namespace zk
