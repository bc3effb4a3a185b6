// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>

namespace kit {
class Label;
class OptionButton;
} // namespace kit

namespace teacher {

// Whether a question or an option shows whole in the test window: measured
// on the test window's own controls, made from its own layout table (place,
// size and font), so that the measure follows the window.
class TestWindowFit
{
public:
    TestWindowFit();
    ~TestWindowFit();

    bool questionFits(const QString &text) const;
    bool optionFits(const QString &text) const;

private:
    QWidget m_host;
    kit::Label *m_question;
    kit::OptionButton *m_option;
};

} // namespace teacher
