#pragma once
// An environment variable saved when the object is made and put back (or removed again, if it was
// unset) when it goes, so that a test may point the product at folders of its own.

#include <cstdlib>
#include <optional>
#include <string>

namespace vantor::test {

class RestoredVariable {
public:
    explicit RestoredVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) {
            value_ = value;
        }
    }
    ~RestoredVariable() {
        if (value_) {
            ::setenv(name_, value_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    RestoredVariable(const RestoredVariable&) = delete;
    RestoredVariable& operator=(const RestoredVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> value_;
};

} // namespace vantor::test
