// Names each row of a parameterised test after its Name field, which says what the row proves.
#pragma once

#include <gtest/gtest.h>

#include <string>

struct CaseName {
    template <class Row>
    std::string operator()(const testing::TestParamInfo<Row>& row) const {
        return row.param.Name;
    }
};
