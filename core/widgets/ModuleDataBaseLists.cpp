// The remote-scale servers put into the settings window's list and combo boxes.
#include "core/ModuleDataBase.h"

#include <QComboBox>
#include <QTreeWidget>

// Reads the id that FillServerList stored on column 0; no item, or an item without an id, gives 0.
int TModuleDataBase::ServerIdOfItem(const QTreeWidgetItem *item)
{
    return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

// Refills the list and combos while keeping each combo's choice. A non-empty entry in Wanted beats
// the current text, and Wanted may be shorter than Combos. The choices must be read before
// clearing, which would empty them. A null combo still gets an entry, so the indexes match.
void TModuleDataBase::FillServerList(QTreeWidget *ListView, const QList<QComboBox *> &Combos, const QStringList &Wanted)
{
    if (ListView)
        ListView->clear();
    QStringList wanted;
    for (int i = 0; i < Combos.size(); ++i) {
        const QString w = Wanted.value(i);
        wanted.append(!w.isEmpty() ? w : (Combos[i] ? Combos[i]->currentText() : QString()));
    }
    for (QComboBox *cb : Combos)
        if (cb)
            cb->clear();
    for (const TRemoteServerRow &r : ServerRows()) {
        if (ListView) {
            auto *item = new QTreeWidgetItem(ListView);
            item->setText(0, r.Name);
            item->setText(1, r.StationName);
            // The index counts from 0 and is shown from 1.
            item->setText(2, QString::number(r.ScaleIndex + 1));
            item->setText(3, QString::number(r.Port));
            item->setData(0, Qt::UserRole, r.Id);
        }
        for (QComboBox *cb : Combos)
            if (cb)
                cb->addItem(r.Name);
    }
    for (int c = 0; c < Combos.size(); ++c) {
        QComboBox *cb = Combos[c];
        if (!cb)
            continue;
        // Adding items to an empty combo selects the first one, so the selection is reset to tell
        // a match from none.
        cb->setCurrentIndex(-1);
        for (int i = 0; i < cb->count(); ++i)
            if (cb->itemText(i) == wanted[c])
                cb->setCurrentIndex(i); // the last equal item wins
        if (cb->currentIndex() < 0 && cb->count() > 0)
            cb->setCurrentIndex(0);
    }
}
