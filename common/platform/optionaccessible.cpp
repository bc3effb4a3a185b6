// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optionaccessible.h"

#include "buttons.h"

#include <QAccessibleWidget>

#include <algorithm>

namespace kit {

namespace {

// An option button as the toolkit tells it (a radio button with its caption
// and its checked state), less the frame as its label.
class OptionAccessible : public QAccessibleWidget
{
public:
    explicit OptionAccessible(OptionButton *button)
        : QAccessibleWidget(button, QAccessible::RadioButton)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        // A name set on the widget wins; the caption stands in only while that name is empty.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        // Qt keeps one interface for each object, so this pointer can be compared with those in
        // the list.
        QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(widget()->parentWidget());
        found.erase(std::remove_if(found.begin(), found.end(),
                        [frame](const auto &relation) {
                            // The frame is dropped only where it acts as a label; its other
                            // relations, and labels from other widgets, stay.
                            return relation.first == frame && (relation.second & QAccessible::Label);
                        }),
            found.end());
        return found;
    }

private:
    // The cast holds because the constructor accepts nothing but an OptionButton.
    OptionButton *button() const { return static_cast<OptionButton *>(widget()); }
};

QAccessibleInterface *optionAccessible(const QString &, QObject *object)
{
    // Qt offers the factory objects of other classes too; null leaves those to the remaining
    // factories.
    if (auto *button = qobject_cast<OptionButton *>(object))
        return new OptionAccessible(button);
    return nullptr;
}

} // namespace

void tellOptionsWithoutFrameLabel()
{
    // The static's initialiser runs once, so repeated calls install one factory. installFactory
    // returns nothing, hence the comma expression that gives the bool its value.
    static const bool installed = (QAccessible::installFactory(optionAccessible), true);
    (void)installed;
}

} // namespace kit
