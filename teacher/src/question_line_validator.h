// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QValidator>

namespace teacher {

// Keeps out of a question or option line what the question file cannot hold
// as a line: a line end typed or pasted becomes a blank, and the other
// characters the test refuses or shows as nothing are left out, so that
// what is typed is what the test shows.
class QuestionLineValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

} // namespace teacher
