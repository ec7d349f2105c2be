#pragma once
// Test names for table cases that carry a `name` field, so failures name the row.

#include <gtest/gtest.h>
#include <string>

namespace vantor::test {

struct CaseName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& row) const {
        return row.param.name;
    }
};

} // namespace vantor::test
