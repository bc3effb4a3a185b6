// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <string>

namespace kit::tests {

// Names each case of a parameterised test after its parameter's `name`:
//
//     INSTANTIATE_TEST_SUITE_P(Suite, Test, ::testing::ValuesIn(cases), kit::tests::ParamName());
struct ParamName
{
    template<class Param>
    std::string operator()(const ::testing::TestParamInfo<Param> &info) const
    {
        return std::string(info.param.name);
    }
};

} // namespace kit::tests
