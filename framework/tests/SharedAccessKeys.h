// The access keys that two items or more of one menu share, in the menu bar
// and every menu it opens, as "Edit: &Paste | Save &Picture As...": such a
// key only moves between its items instead of choosing one.
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <map>
#include <string>
#include <vector>

namespace sharedaccesskeys {

inline void Collect(const QString& where, const QList<QAction*>& items, std::vector<std::string>& shared)
{
    std::map<int, QStringList> byKey;
    for (QAction* item : items) {
        if (item->isSeparator() || !item->isVisible())
            continue;
        const QKeySequence key = QKeySequence::mnemonic(item->text());
        if (!key.isEmpty())
            byKey[key[0].toCombined()] << item->text();
        if (item->menu())
            Collect(where + (where.isEmpty() ? "" : " > ") + QString(item->text()).remove(u'&'),
                    item->menu()->actions(), shared);
    }
    const QString menu = where.isEmpty() ? QString("menu bar") : where;
    for (const auto& [key, texts] : byKey)
        if (texts.size() > 1)
            shared.push_back((menu + ": " + texts.join(" | ")).toStdString());
}

} // namespace sharedaccesskeys

inline std::vector<std::string> SharedAccessKeys(QMenuBar* bar)
{
    std::vector<std::string> shared;
    sharedaccesskeys::Collect({}, bar->actions(), shared);
    return shared;
}
