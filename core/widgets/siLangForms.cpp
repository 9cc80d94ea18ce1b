// The translation of a form's captions, tool tips and combo items (the part of
// the translation component that knows widgets).
#include "core/siLang.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>

// Keeps the form and a callback, then translates at once. The callback takes a plain QObject, so
// code that knows no widgets can run the translation again; with a null form both are stored and
// nothing is translated.
void TsiLang::SetTranslatedForm(QWidget *Form)
{
    m_form = Form;
    m_translate = [](const TsiLang &self, QObject *form) { self.TranslateForm(qobject_cast<QWidget *>(form)); };
    if (Form)
        TranslateForm(Form);
}

QWidget *TsiLang::TranslatedForm() const { return qobject_cast<QWidget *>(m_form.data()); }

// The form and its descendants are looked up by object name: a combo box named cbxType uses the
// keys "cbxType", "cbxType.Hint" and "cbxType.Items". The keys are independent of each other, and
// a missing one leaves that text as it is. Objects without a name are skipped.
void TsiLang::TranslateForm(QWidget *Form) const
{
    if (!Form)
        return;
    const int language = ActiveLanguage();
    auto apply = [&](QObject *obj) {
        const QString name = obj->objectName();
        if (name.isEmpty())
            return;
        if (Table.HasKey(name)) {
            const QString text = Table.GetTextOrDefault(name, language);
            // The form is tested first, so it gets a window title whatever its class. The bare
            // QWidget test has to come last, because buttons, labels, group boxes and menus are
            // widgets too.
            if (obj == Form)
                Form->setWindowTitle(text);
            else if (auto *b = qobject_cast<QAbstractButton *>(obj))
                b->setText(text);
            else if (auto *l = qobject_cast<QLabel *>(obj))
                l->setText(text);
            else if (auto *g = qobject_cast<QGroupBox *>(obj))
                g->setTitle(text);
            else if (auto *m = qobject_cast<QMenu *>(obj))
                m->setTitle(text);
            else if (auto *a = qobject_cast<QAction *>(obj))
                a->setText(text);
            else if (auto *w = qobject_cast<QWidget *>(obj)) {
                // A tab page: its caption is the tab's text.
                auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
                // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the
                // page's grandparent.
                auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
                if (tabs && tabs->indexOf(w) >= 0)
                    tabs->setTabText(tabs->indexOf(w), text);
                else
                    w->setWindowTitle(text);
            }
        }
        const QString hintKey = name + QLatin1String(".Hint");
        if (Table.HasKey(hintKey)) {
            const QString hint = Table.GetTextOrDefault(hintKey, language);
            if (auto *a = qobject_cast<QAction *>(obj))
                a->setToolTip(hint);
            else if (auto *w = qobject_cast<QWidget *>(obj))
                w->setToolTip(hint);
        }
        const QString itemsKey = name + QLatin1String(".Items");
        if (auto *combo = qobject_cast<QComboBox *>(obj); combo && Table.HasKey(itemsKey)) {
            const QStringList items = Table.GetTextOrDefault(itemsKey, language)
                                          .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                          .split(QLatin1Char('\n'));
            // Texts are replaced in place, which keeps the current index and the item data. With 3
            // entries and 2 translated lines the third entry keeps its text.
            for (int i = 0; i < combo->count() && i < items.size(); ++i)
                combo->setItemText(i, items.at(i));
        }
    };
    apply(Form);
    const QList<QObject *> children = Form->findChildren<QObject *>();
    for (QObject *child : children)
        apply(child);
}

