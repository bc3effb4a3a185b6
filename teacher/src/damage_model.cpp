// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "damage_model.h"

#include "platform/fromutf8.h"

#include <QStringList>

namespace teacher {

// Presents the parser's runs of damaged lines as a list, with the unfinished record, when there is
// one, as an extra last row. m_runs and m_unfinished hold what the views have been told, while the
// texts are read from the parser on request, so update has to follow each change of the parser.
DamageModel::DamageModel(const JournalParser &contents, QObject *parent)
    : QAbstractListModel(parent)
    , m_contents(contents)
{
}

void DamageModel::update(JournalChange::Kind kind)
{
    if (kind == JournalChange::Kind::Unchanged)
        return;
    const int runs = static_cast<int>(m_contents.damaged().size());
    const bool unfinished = m_contents.unfinished().has_value();
    // The steps further down can only add runs, so anything other than growth resets the whole
    // list.
    if (kind != JournalChange::Kind::Appended || runs < m_runs) {
        beginResetModel();
        m_runs = runs;
        m_unfinished = unfinished;
        endResetModel();
        return;
    }
    // Appended: the lines at the end may have become a run of their own, and
    // the last run may have grown.
    if (m_unfinished) {
        // The unfinished row stands at index m_runs, where new runs go, so it is removed first and
        // put back last. With 2 runs growing to 3, row 2 goes, the new run becomes row 2 and an
        // unfinished record row 3.
        beginRemoveRows(QModelIndex(), m_runs, m_runs);
        m_unfinished = false;
        endRemoveRows();
    }
    if (m_runs > 0)
        Q_EMIT dataChanged(index(m_runs - 1), index(m_runs - 1));
    if (runs > m_runs) {
        beginInsertRows(QModelIndex(), m_runs, runs - 1);
        m_runs = runs;
        endInsertRows();
    }
    if (unfinished) {
        beginInsertRows(QModelIndex(), m_runs, m_runs);
        m_unfinished = true;
        endInsertRows();
    }
}

int DamageModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_runs + (m_unfinished ? 1 : 0);
}

QVariant DamageModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()
        || (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole))
        return {};
    if (index.row() < m_runs)
        return text(m_contents.damaged()[static_cast<std::size_t>(index.row())]);
    // Asked of the parser again, since it may have changed before update was called; then the row
    // is blank.
    const auto unfinished = m_contents.unfinished();
    return unfinished ? text(*unfinished) : QVariant();
}

QString DamageModel::text(const DamagedLines &damage)
{
    QString lines = damage.firstLine == damage.lastLine
        ? QStringLiteral("Строка %1").arg(damage.firstLine)
        : QStringLiteral("Строки %1–%2").arg(damage.firstLine).arg(damage.lastLine);
    switch (damage.kind) {
    case DamageKind::NotRecord:
        lines += QStringLiteral(": не складываются в запись");
        break;
    case DamageKind::NotText:
        lines += QStringLiteral(": в них есть байты, которые не являются текстом");
        break;
    case DamageKind::Unfinished:
        lines += QStringLiteral(": запись в конце файла не закончена");
        break;
    }
    QStringList quoted;
    for (const std::string &line : damage.excerpt)
        quoted << QStringLiteral("«") + kit::fromUtf8(line) + QStringLiteral("»");
    return lines + QStringLiteral(" — ") + quoted.join(QStringLiteral(", "));
}

} // namespace teacher
