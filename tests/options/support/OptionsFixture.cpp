/*
 * Opens the settings window over a settings file in a temporary folder, so that a test can change
 * it, press OK and read back what was written. The text tables and the company record are set up
 * once for the whole test program. Each opening rebuilds a chain in order: the file, the store
 * loaded from it, the station options, then the window, which is given plain pointers to the two
 * before it. The window therefore goes first, on reopening and at the end of a test.
 */
#include "options/support/OptionsFixture.h"

#include "devices/cGrainManager.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QList>

#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/vykConst.h"

namespace {

// The texts and the company record, as the main window has them before any settings window.
class StationTexts : public ::testing::Environment
{
public:
    void SetUp() override
    {
        EnsureModuleDispacher();
        formConst = std::make_unique<TFormConst>();
        formRes = std::make_unique<TFormRes>();
        // The global takes the address of a member, so TearDown clears it before this object is
        // gone.
        OwnerCompany = &company;
    }
    void TearDown() override
    {
        OwnerCompany = nullptr;
        formRes.reset();
        formConst.reset();
    }
    TLicenceItem company;
    std::unique_ptr<TFormConst> formConst;
    std::unique_ptr<TFormRes> formRes;
};
// Runs during static initialisation, ahead of the tests; googletest owns the object and deletes
// it, so nothing here may.
const auto *const kTexts = ::testing::AddGlobalTestEnvironment(new StationTexts);

} // namespace

namespace vyktest {

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::string LinesNotIn(const QByteArray &a, const QByteArray &b)
{
    const QList<QByteArray> al = a.split('\n');
    std::string out;
    // Lines are compared untrimmed, so a changed line ending counts too. With a = "X=1\nY=2" and b
    // = "X=1\nY=3" the result is "Y=3; ".
    for (const QByteArray &l : b.split('\n'))
        if (!al.contains(l))
            out += l.trimmed().toStdString() + "; ";
    return out;
}

void CheckRules(QWidget *Form, const std::vector<TRuleCase> &Cases)
{
    for (const TRuleCase &c : Cases) {
        for (const auto &[name, value] : c.Steps) {
            if (auto *box = Form->findChild<QAbstractButton *>(QString::fromLatin1(name))) {
                // The opposite first, so the rule runs on the wanted state.
                box->setChecked(!value);
                box->setChecked(value);
            } else if (auto *combo = Form->findChild<QComboBox *>(QString::fromLatin1(name)))
                combo->setCurrentIndex(value);
            else
                ADD_FAILURE() << c.Name << ": no control " << name;
        }
        for (const auto &[name, enabled] : c.Enabled) {
            auto *w = Form->findChild<QWidget *>(QString::fromLatin1(name));
            if (!w) {
                ADD_FAILURE() << c.Name << ": no control " << name;
                continue;
            }
            EXPECT_EQ(w->isEnabled(), enabled) << c.Name << ": " << name;
        }
    }
}

} // namespace vyktest

void OptionsWindow::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    file = dir.filePath(QStringLiteral("conf.ini"));
}

void OptionsWindow::TearDown()
{
    if (form)
        delete form.data();
}

TFormOptions *OptionsWindow::Open(const QByteArray &contents)
{
    // A null array, the default argument, keeps the file as it stands; an empty one that is not
    // null, such as "", truncates it.
    if (!contents.isNull()) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    if (form)
        delete form.data();
    form = nullptr;
    // The options were built on the old store, so they go before it is replaced.
    options.reset();
    config = std::make_unique<TConfig>();
    config->SetFileName(file);
    if (QFile::exists(file))
        EXPECT_TRUE(config->Load());
    options = std::make_unique<TWeightOpt>(config.get());
    options->LoadOptions();
    // The grain settings, as the main window loads them.
    if (options->GrainManager)
        options->GrainManager->LoadConfig(*config);
    form = new TFormOptions(nullptr, config.get(), options.get());
    // answerYes is read when the question comes, so a test may change it after opening.
    form->AskSave = [this](const QString &) { return answerYes; };
    form->LogSaved = [this](const QString &t) { logged << t; };
    QObject::connect(form, &QDialog::finished, [this](int r) { result = r; });
    result = -1;
    form->show();
    return form;
}

bool OptionsWindow::PressOK()
{
    // Clears an earlier result, so that true can come from this press alone.
    result = -1;
    form->AkcOKExecute();
    return result == QDialog::Accepted;
}

std::unique_ptr<TConfig> OptionsWindow::Saved() const
{
    // A second store reads the disk; the values config holds in memory would not prove that
    // anything was written.
    auto c = std::make_unique<TConfig>();
    c->SetFileName(file);
    EXPECT_TRUE(c->Load());
    return c;
}

void OptionsWindow::SaveUnchanged()
{
    // A fresh station has no table names yet, and the checks want the first two.
    if (!QFile::exists(file))
        Open("[TabKln]\r\nName=KONTRAHENT\r\n[Tab1]\r\nName=TOWAR\r\n");
    else
        Open();
    form->AkcOKExecute();
    ASSERT_EQ(result, QDialog::Accepted);
}
