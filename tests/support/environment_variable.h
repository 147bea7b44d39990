#pragma once
// An environment variable set, unset or only kept for the life of the
// object, and given back as it was however the test ends.

#include <cstdlib>
#include <optional>
#include <string>

namespace zk::test {

class EnvironmentVariable {
 public:
  // Keeps the variable's value to give back; the test may change it.
  explicit EnvironmentVariable(const char* name) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
  }
  // Sets it to the value, or unsets it for none.
  EnvironmentVariable(const char* name, const char* value) : EnvironmentVariable(name) {
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvironmentVariable() {
    if (saved_) {
      ::setenv(name_, saved_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

}  // namespace zk::test
