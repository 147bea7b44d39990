#pragma once
// A directory search with canned answers, for tests of the screens that
// list directories. It gives the same entries for every filespec and
// keeps the filespecs it was asked about.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/os/directory_reader.h"

namespace zk::test {

class FakeDirectoryReader final : public DirectoryReader {
  class Search final : public DirectorySearch {
   public:
    explicit Search(std::vector<DirectoryEntry> entries) : entries_(std::move(entries)) {}
    std::optional<DirectoryEntry> next() override {
      if (next_ == entries_.size()) return std::nullopt;
      return entries_[next_++];
    }

   private:
    std::vector<DirectoryEntry> entries_;
    std::size_t next_ = 0;
  };

 public:
  std::unique_ptr<DirectorySearch> search(std::string_view file_spec) override {
    specs.emplace_back(file_spec);
    return std::make_unique<Search>(entries);
  }
  std::optional<std::string> volume_label(std::string_view file_spec) override {
    specs.emplace_back(file_spec);
    return label;
  }
  std::optional<DiskSpace> disk_space(std::string_view) override { return space; }

  std::vector<DirectoryEntry> entries;
  std::optional<std::string> label;
  std::optional<DiskSpace> space;
  std::vector<std::string> specs;  // in the order asked, searches and label look-ups alike
};

}  // namespace zk::test
