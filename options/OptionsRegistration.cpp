/*
 * Gives the main window a factory that wraps a new settings form in a dialog object, whose
 * ExecuteOptions is true when the form was accepted.
 */
#include "options/OptionsRegistration.h"

#include <QPointer>

#include "options/frmOptions.h"
#include "shell/frmMainVyk.h"

namespace {

// One settings window for one settings action; it frees itself when it closes.
class TOptionsDialog : public IOptionsDialog
{
public:
    TOptionsDialog(QWidget *Owner, TConfig *Config, TWeightOpt *Options)
        : m_form(new TFormOptions(Owner, Config, Options))
    {
    }
    ~TOptionsDialog() override
    {
        // The QPointer turns null once the form has deleted itself, so this frees just a form that
        // still exists hidden.
        if (m_form && !m_form->isVisible())
            delete m_form.data();
    }
    bool ExecuteOptions() override { return m_form && m_form->exec() == QDialog::Accepted; }

private:
    QPointer<TFormOptions> m_form;
};

} // namespace

void RegisterOptionsDialog()
{
    SetOptionsDialogFactory([](QWidget *Owner, TConfig *Config, TWeightOpt *Options) -> std::unique_ptr<IOptionsDialog> {
        return std::make_unique<TOptionsDialog>(Owner, Config, Options);
    });
}
