// Entry of the station program. The real main window arrives with the
// application shell; until then this window shows that the settings store,
// the texts and the language switch work.
//
// Start-up order matters: the dispatcher and both text forms come first, so
// every text exists (in Polish) before anything can show a message; then the
// station ini file is opened once; then the station's language is applied.
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/vykConfig.h"
#include "core/vykConst.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {

// A few texts of each table in the active language, and the language list of
// the options dialog, switching the whole program at run time.
class TFormTextsCheck : public QWidget
{
public:
    explicit TFormTextsCheck(const QString &iniLang)
    {
        setObjectName(QStringLiteral("FormTextsCheck"));
        auto *layout = new QVBoxLayout(this);
        auto *form = new QFormLayout();
        layout->addLayout(form);

        m_language = new QComboBox(this);
        m_language->addItems(OptionsLanguageNames());
        form->addRow(QStringLiteral("lang"), m_language);
        form->addRow(QStringLiteral("Params lang"), new QLabel(iniLang.isEmpty() ? QStringLiteral("\"\"") : iniLang, this));
        form->addRow(QStringLiteral("conf.ini"), new QLabel(AppConfig->FileName(), this));

        for (const QString *text : {&strtxtMeasureStable, &strtxtNoStable, &strtxtWaitForStability,
                                    &strNO_TRANSMISSION_WITH_SCALE, &strOPT_SCALE, &strKG_CONST_SMALL}) {
            auto *label = new QLabel(this);
            label->setTextFormat(Qt::PlainText);
            layout->addWidget(label);
            m_texts.push_back({text, label});
        }

        syncCombo(ModuleDispacher->ActiveLanguage());
        connect(m_language, &QComboBox::currentTextChanged, this,
                [](const QString &name) { ModuleDispacher->SetActiveLanguage(LanguageFromOptionsName(name)); });
        connect(ModuleDispacher, &TModuleDispacher::languageChanged, this, [this](int language) {
            syncCombo(language);
            retranslate();
        });
        retranslate();
    }

private:
    void syncCombo(int language)
    {
        const QSignalBlocker block(m_language);
        const int index = m_language->findText(OptionsLanguageName(language));
        // Slovak and Turkish are not in the list; show nothing selected for them.
        m_language->setCurrentIndex(LanguageInfo(language).OfferedInOptions ? index : -1);
    }

    void retranslate()
    {
        setWindowTitle(QStringLiteral("Vyk - %1").arg(LanguageColumnName(ModuleDispacher->ActiveLanguage())));
        for (const auto &[text, label] : m_texts)
            label->setText(*text);
    }

    QComboBox *m_language;
    std::vector<std::pair<const QString *, QLabel *>> m_texts;
};

// The forms and the store live until the program ends, in creation order.
struct TStartup
{
    TStartup()
    {
        EnsureModuleDispacher();
        formConst = std::make_unique<TFormConst>();
        formRes = std::make_unique<TFormRes>();
    }
    ~TStartup()
    {
        FreeAppConfig();
        formRes.reset();
        formConst.reset();
        delete ModuleDispacher;
    }
    std::unique_ptr<TFormConst> formConst;
    std::unique_ptr<TFormRes> formRes;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vyk"));
    // The database's schema version is compared with this one at start-up.
    QApplication::setApplicationVersion(QStringLiteral(VYK_VERSION));
    TStartup startup;

    QString error;
    switch (OpenAppConfig(&error)) {
    case TAppConfigOpen::Ok:
        break;
    case TAppConfigOpen::FileMissing:
        // The text takes no argument; the folder is passed as the message always did.
        ShowWarning(FormatText(strtxtNoConfigFile, {QFileInfo(AppConfig->FileName()).absolutePath()}),
                    QApplication::applicationName());
        return 1;
    case TAppConfigOpen::LoadFailed:
        // Going on with defaults could later overwrite the station's settings.
        ShowError(FormatText(strtxtOrygMessage, {error}));
        return 1;
    }

    // The station loader reads lang with "english" as its default, so a missing
    // key gives English and only an empty value gives Polish. Writing "Polish"
    // back for an empty value waits for the database connection, which this
    // stage does not make; the file is left as it is.
    const QString lang = AppConfig->ReadString(QStringLiteral("Params"), QStringLiteral("lang"),
                                               QStringLiteral("english"));
    ApplyStartupLanguage(lang);

    TFormTextsCheck window(lang);
    window.show();
    return app.exec();
}
