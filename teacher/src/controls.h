// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QString>

// The teacher's controls, each made in one call with the name the tests and
// the screen reader know it by.
namespace teacher::controls {

inline QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *control = new QPushButton(caption, parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

inline QLineEdit *lineEdit(QWidget *parent, const char *name, const QString &accessibleName = QString())
{
    auto *control = new QLineEdit(parent);
    control->setObjectName(QString::fromLatin1(name));
    if (!accessibleName.isEmpty())
        control->setAccessibleName(accessibleName);
    return control;
}

inline QListWidget *list(QWidget *parent, const char *name, const QString &accessibleName)
{
    auto *control = new QListWidget(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setAccessibleName(accessibleName);
    return control;
}

inline QLabel *label(QWidget *parent, const char *name)
{
    auto *control = new QLabel(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// A caption whose mnemonic moves the focus to `buddy`.
inline QLabel *buddyLabel(QWidget *parent, const QString &caption, QWidget *buddy)
{
    auto *control = new QLabel(caption, parent);
    control->setBuddy(buddy);
    return control;
}

} // namespace teacher::controls
