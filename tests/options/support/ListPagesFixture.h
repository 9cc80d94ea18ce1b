#pragma once
// The settings window over a station file and a real station database, with the
// data modules the list pages work through, as the main window has them.
#include <QApplication>
#include <QTreeWidget>

#include <memory>

#include "core/ModuleCommonDB.h"
#include "core/ModuleDataBase.h"
#include "core/modUser.h"
#include "core/support/TempDatabase.h"
#include "dictionaries/cManagerDictionary.h"
#include "options/pages/ListPages.h"
#include "options/support/OptionsDbFixture.h"
#include "support/WindowDriver.h"

class ListPagesTest : public OptionsDbTest
{
protected:
    void SetUp() override
    {
        OptionsDbTest::SetUp();
        users = std::make_unique<TModuleUser>();
        // The shared-dictionary cache stays unread: the pages read it when they need it.
    }
    void ReleaseModules() override
    {
        FreeDictionaryManager();
        users.reset();
    }
    // The texts of one column of a list, top to bottom.
    static QStringList Column(const QTreeWidget *list, int column)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(column);
        return out;
    }
    // Selects the row whose column 0 reads text; null when there is none.
    static QTreeWidgetItem *Select(QTreeWidget *list, const QString &text)
    {
        list->clearSelection();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == text) {
                list->setCurrentItem(list->topLevelItem(i));
                list->topLevelItem(i)->setSelected(true);
                return list->topLevelItem(i);
            }
        return nullptr;
    }
    template <typename Page> Page *PageObject() const { return form ? form->findChild<Page *>() : nullptr; }

    std::unique_ptr<TModuleUser> users;
};
