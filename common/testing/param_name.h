// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <ostream>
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

// A case of a parameterised test, named for ParamName and for the failure
// messages, which print a case by its name. A case derives from it:
//
//     struct AnswerCase : kit::tests::NamedCase
//     {
//         bool right;
//     };
//     const AnswerCase kCases[] = {{"Right", true}, {"Wrong", false}};
struct NamedCase
{
    const char *name;
};

inline std::ostream &operator<<(std::ostream &out, const NamedCase &namedCase)
{
    return out << namedCase.name;
}

} // namespace kit::tests
