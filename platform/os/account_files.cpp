#include "platform/os/account_files.h"

#include <charconv>
#include <utility>

#include "platform/os/dos_files.h"

namespace zk::os {
namespace {

std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t colon = line.find(':', start);
    fields.push_back(
        line.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
    if (colon == std::string_view::npos) return fields;
    start = colon + 1;
  }
}

std::optional<unsigned> number(std::string_view text) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<GroupAccount> group_of(const std::vector<std::string_view>& fields) {
  if (fields.size() != 4) return std::nullopt;
  const std::optional<unsigned> id = number(fields[2]);
  if (!id) return std::nullopt;
  GroupAccount group{.name = std::string(fields[0]), .id = *id, .members = {}};
  for (std::size_t start = 0; start < fields[3].size();) {
    std::size_t comma = fields[3].find(',', start);
    if (comma == std::string_view::npos) comma = fields[3].size();
    if (comma > start) group.members.emplace_back(fields[3].substr(start, comma - start));
    start = comma + 1;
  }
  return group;
}

}  // namespace

AccountTexts system_account_texts() {
  return {.passwd = dos::read_binary("/etc/passwd").value_or(""),
          .group = dos::read_binary("/etc/group").value_or("")};
}

std::vector<std::vector<std::string_view>> account_lines(std::string_view text, std::size_t field,
                                                         std::string_view value) {
  std::vector<std::vector<std::string_view>> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::vector<std::string_view> fields = fields_of(text.substr(start, end - start));
    start = end + 1;
    if (field < fields.size() && fields[field] == value) lines.push_back(std::move(fields));
  }
  return lines;
}

std::vector<std::string_view> account_line(std::string_view text, std::size_t field, std::string_view value) {
  std::vector<std::vector<std::string_view>> lines = account_lines(text, field, value);
  return lines.empty() ? std::vector<std::string_view>{} : std::move(lines.front());
}

std::optional<UserAccount> user_account(std::string_view passwd_text, unsigned user_id) {
  const std::vector<std::string_view> fields = account_line(passwd_text, 2, std::to_string(user_id));
  if (fields.size() != 7) return std::nullopt;
  const std::optional<unsigned> group = number(fields[3]);
  if (!group) return std::nullopt;
  return UserAccount{.name = std::string(fields[0]), .primary_group = *group};
}

std::vector<unsigned> users_of_primary_group(std::string_view passwd_text, unsigned group_id) {
  std::vector<unsigned> users;
  for (const std::vector<std::string_view>& fields :
       account_lines(passwd_text, 3, std::to_string(group_id))) {
    if (fields.size() != 7) continue;
    if (const std::optional<unsigned> user = number(fields[2])) users.push_back(*user);
  }
  return users;
}

std::optional<GroupAccount> group_by_id(std::string_view group_text, unsigned group_id) {
  return group_of(account_line(group_text, 2, std::to_string(group_id)));
}

}  // namespace zk::os
