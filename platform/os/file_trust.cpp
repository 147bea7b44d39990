#include "platform/os/file_trust.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace zk::os {
namespace {

constexpr unsigned kGroupMayWrite = 020;
constexpr unsigned kOthersMayWrite = 002;

std::vector<std::string_view> entries_of(std::string_view list) {
  std::vector<std::string_view> entries;
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t colon = list.find(':', start);
    if (colon == std::string_view::npos) colon = list.size();
    if (colon > start) entries.push_back(list.substr(start, colon - start));
    start = colon + 1;
  }
  return entries;
}

bool listed(std::string_view trust_list, std::string_view entry) {
  const std::vector<std::string_view> entries = entries_of(trust_list);
  return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

// A user is a member of a group that is the user's primary group or that
// names the user among its members.
bool is_member(const GroupAccount& group, unsigned user, const AccountTexts& accounts) {
  const std::optional<UserAccount> account = user_account(accounts.passwd, user);
  return account &&
         (account->primary_group == group.id ||
          std::find(group.members.begin(), group.members.end(), account->name) != group.members.end());
}

// The owner's primary group, of which nobody else is a member, neither
// named in the group file nor by a primary group of their own.
bool is_private_group(unsigned group_id, unsigned owner, const AccountTexts& accounts) {
  const std::optional<UserAccount> account = user_account(accounts.passwd, owner);
  if (!account || account->primary_group != group_id) return false;
  const std::optional<GroupAccount> group = group_by_id(accounts.group, group_id);
  const std::vector<unsigned> users = users_of_primary_group(accounts.passwd, group_id);
  return group &&
         std::all_of(group->members.begin(), group->members.end(),
                     [&](const std::string& member) { return member == account->name; }) &&
         std::all_of(users.begin(), users.end(), [&](unsigned user) { return user == owner; });
}

std::string owner_name(unsigned owner, unsigned user, const AccountTexts& accounts) {
  if (owner == user) return "you";
  const std::optional<UserAccount> account = user_account(accounts.passwd, owner);
  return account ? account->name : "uid " + std::to_string(owner);
}

// The folder holding the file, as a full path without links.
std::string real_folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  char* real = ::realpath(folder.c_str(), nullptr);
  if (real == nullptr) return "";
  std::string out = real;
  std::free(real);
  return out;
}

// ZELTIK_TRUST with its folders as full paths without links; a folder
// that is not there trusts nothing.
std::string real_trust_list() {
  const char* value = std::getenv(kTrustVariable);
  std::string out;
  for (std::string_view entry : entries_of(value ? value : "")) {
    std::string real(entry);
    if (entry.starts_with('/')) {
      char* resolved = ::realpath(real.c_str(), nullptr);
      if (resolved == nullptr) continue;
      real = resolved;
      std::free(resolved);
    }
    out += real + ":";
  }
  return out;
}

std::string judged(const struct stat& info, const std::string& path) {
  FileFacts facts{.owner = info.st_uid,
                  .group = info.st_gid,
                  .mode = info.st_mode & 07777U,
                  .folder = "",
                  .anyone_may_write_folder = false};
  const unsigned user = ::geteuid();
  // Most files are plainly the user's or root's: nothing more to look up.
  if (distrust_of(facts, user, "", {}).empty()) return "";
  facts.folder = real_folder(path);
  struct stat folder {};
  facts.anyone_may_write_folder =
      ::stat(facts.folder.c_str(), &folder) != 0 || (folder.st_mode & kOthersMayWrite) != 0;
  return distrust_of(facts, user, real_trust_list(), system_account_texts());
}

// The name itself, when it is a link: whoever made the link chose what it
// stands for, so the link is judged as a file its owner alone may change.
std::string distrust_of_link(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return "";
  link.st_mode &= ~static_cast<mode_t>(kGroupMayWrite | kOthersMayWrite);
  const std::string why = judged(link, path);
  return why.empty() ? "" : "is a link that " + why;
}

}  // namespace

std::string distrust_of(const FileFacts& file, unsigned user, std::string_view trust_list,
                        const AccountTexts& accounts) {
  const bool owner_trusted = file.owner == user || file.owner == 0;
  const bool group_writes = (file.mode & kGroupMayWrite) != 0;
  const bool others_write = (file.mode & kOthersMayWrite) != 0;
  const std::optional<GroupAccount> group = group_by_id(accounts.group, file.group);
  if (!others_write) {
    if (owner_trusted && !group_writes) return "";
    if (!file.folder.empty() && !file.anyone_may_write_folder && listed(trust_list, file.folder)) return "";
    if (owner_trusted && is_private_group(file.group, file.owner, accounts)) return "";
    if (group && listed(trust_list, group->name) &&
        (owner_trusted || is_member(*group, file.owner, accounts))) {
      return "";
    }
  }
  std::string why = "belongs to " + owner_name(file.owner, user, accounts);
  const std::string joint = owner_trusted ? " but" : " and";
  if (others_write) {
    why += joint + " may be written by anyone";
  } else if (group_writes) {
    why +=
        joint + " may be written by the group " + (group ? group->name : "gid " + std::to_string(file.group));
  }
  return why;
}

std::string distrust_of_file(const std::string& path) {
  if (std::string link = distrust_of_link(path); !link.empty()) return link;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    return std::string("could not be examined (") + std::strerror(errno) + ")";
  return judged(info, path);
}

std::string distrust_of_open_file(int fd, const std::string& path) {
  if (std::string link = distrust_of_link(path); !link.empty()) return link;
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::string("could not be examined (") + std::strerror(errno) + ")";
  return judged(info, path);
}

}  // namespace zk::os
