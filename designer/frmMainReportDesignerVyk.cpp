#include "designer/frmMainReportDesignerVyk.h"

#include <QActionGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/widgets/vykUtilsWidgets.h"
#include "core/vykPlatform.h"
#include "designer/cDesignDocument.h"
#include "designer/frmDesigner.h"
#include "printouts/engine/vykReport.h"
#include "printouts/engine/vykReportCatalogue.h"

namespace {

QString TemplateFilter() { return QStringLiteral("*") + vykreport::TemplateExtension(); }

// The list's picture of an entry, with its own look when the row is selected.
QIcon EntryIcon(QStyle *style, bool user)
{
    QIcon icon;
    const QPixmap normal = style->standardIcon(user ? QStyle::SP_DirHomeIcon : QStyle::SP_FileIcon).pixmap(16, 16);
    icon.addPixmap(normal, QIcon::Normal);
    QPixmap selected = normal;
    QPainter p(&selected);
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(selected.rect(), QColor(255, 255, 255, 120));
    p.end();
    icon.addPixmap(selected, QIcon::Selected);
    return icon;
}

} // namespace

TFormMainReportDesignerVyk::TFormMainReportDesignerVyk(const QStringList &Arguments, const QString &ProgramFolder,
                                                       QWidget *Parent)
    : QMainWindow(Parent), m_args(Arguments), m_programFolder(ProgramFolder)
{
    setObjectName(QStringLiteral("FormMainReportDesignerVyk"));
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    vstReports = new QTreeWidget(central);
    vstReports->setObjectName(QStringLiteral("vstReports"));
    vstReports->setColumnCount(3);
    vstReports->setRootIsDecorated(false);
    vstReports->setUniformRowHeights(true);
    vstReports->setAlternatingRowColors(true);
    QFont listFont = vstReports->font();
    listFont.setPointSize(10);
    vstReports->setFont(listFont);
    vstReports->header()->setStretchLastSection(true);
    layout->addWidget(vstReports, 1);
    auto *buttons = new QHBoxLayout;
    m_edit = new QPushButton(central);
    m_edit->setObjectName(QStringLiteral("btnReportEdit"));
    m_custom = new QPushButton(central);
    m_custom->setObjectName(QStringLiteral("btnCustomReportEdit"));
    buttons->addWidget(m_edit);
    buttons->addWidget(m_custom);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    setCentralWidget(central);

    actReportEdit = new QAction(this);
    actReportEdit->setObjectName(QStringLiteral("actReportEdit"));
    acCustomtReportEdit = new QAction(this);
    acCustomtReportEdit->setObjectName(QStringLiteral("acCustomtReportEdit"));
    actClose = new QAction(this);
    actClose->setObjectName(QStringLiteral("actClose"));
    actClose->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    m_program = menuBar()->addMenu(QString());
    m_program->setObjectName(QStringLiteral("mnuProgram"));
    m_languages = m_program->addMenu(QString());
    m_languages->setObjectName(QStringLiteral("mnuLanguage"));
    m_langGroup = new QActionGroup(this);
    auto lang = [this](const char *name, const char *caption, int language) {
        QAction *a = m_languages->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        m_langGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, language] {
            SetLanguage(language);
            if (m_catalogue)
                m_catalogue->SetLanguage(language);
        });
        return a;
    };
    actLangPL = lang("actLangPL", "Polski", 1);
    actLangEN = lang("actLangEN", "English", 2);
    actLangDE = lang("actLangDE", "Deutsch", 3);
    m_program->addSeparator();
    m_program->addAction(actClose);
    connect(m_edit, &QPushButton::clicked, actReportEdit, &QAction::trigger);
    connect(m_custom, &QPushButton::clicked, acCustomtReportEdit, &QAction::trigger);
    connect(actReportEdit, &QAction::triggered, this, [this] { actReportEditExecute(); });
    connect(acCustomtReportEdit, &QAction::triggered, this, [this] { acCustomtReportEditExecute(); });
    connect(actClose, &QAction::triggered, this, &QWidget::close);
    connect(vstReports, &QTreeWidget::itemActivated, actReportEdit, &QAction::trigger);

    ChooseOpenFile = [this](const QString &title, const QString &folder) {
        QFileDialog d(this, title, folder, TemplateFilter());
        d.setFileMode(QFileDialog::ExistingFile);
        d.setAcceptMode(QFileDialog::AcceptOpen);
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };
    ChooseSaveFile = [this](const QString &title, const QString &suggested) {
        QFileDialog d(this, title, suggested, TemplateFilter());
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(vykreport::TemplateExtension().mid(1));
        d.setOption(QFileDialog::DontConfirmOverwrite, false);
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };
    Tell = [this](const QString &text) { ShowWarning(text, windowTitle()); };
    resize(880, 560);
}

TFormMainReportDesignerVyk::~TFormMainReportDesignerVyk()
{
    // The catalogue writes a changed language back to its file.
    m_catalogue.reset();
}

bool TFormMainReportDesignerVyk::FormCreate()
{
    if (m_args.size() >= 2)
        m_languageFolder = m_args[1].endsWith(QLatin1Char('/')) ? m_args[1] : m_args[1] + QLatin1Char('/');
    const QString file = QDir(m_programFolder).filePath(QStringLiteral("reports.vyk"));
    if (!QFileInfo(file).isFile())
        return false;
    m_catalogue = std::make_unique<TReportsXml>(file);
    m_catalogue->TemplateFolder = QDir(m_programFolder).filePath(QStringLiteral("printer"));
    m_catalogue->UserTemplateFolder = QDir(m_programFolder).filePath(QStringLiteral("printertpl")) + QLatin1Char('/');
    if (m_args.size() >= 3) {
        const QString folder = m_args[2].trimmed();
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            m_catalogue->TemplateFolder = QDir::cleanPath(folder);
            m_catalogue->UserTemplateFolder = JoinPath(CommonAppDataFolder(), QStringLiteral("Orvel/Vyk/printertpl")) +
                                              QLatin1Char('/');
        }
    }
    if (m_args.isEmpty())
        return false;
    const QString word = m_args[0].toUpper();
    const int language = word == QLatin1String("-PL")   ? 1
                         : word == QLatin1String("-EN") ? 2
                         : word == QLatin1String("-DE") ? 3
                                                        : m_catalogue->Language;
    SetLanguage(language);
    FillList();
    return true;
}

bool TFormMainReportDesignerVyk::EditInPlace() const { return m_catalogue && m_catalogue->EditInPlace; }

void TFormMainReportDesignerVyk::SetLanguage(int Language)
{
    m_texts.SetLanguage(Language, m_languageFolder);
    QAction *tick = m_texts.Language() == 2 ? actLangEN : m_texts.Language() == 3 ? actLangDE : actLangPL;
    tick->setChecked(true);
    ApplyTexts();
}

void TFormMainReportDesignerVyk::ApplyTexts()
{
    setWindowTitle(m_texts.Text("FormMainReportDesignerVyk"));
    actReportEdit->setText(m_texts.Text("actReportEdit"));
    acCustomtReportEdit->setText(m_texts.Text("acCustomtReportEdit"));
    actClose->setText(m_texts.Text("actClose"));
    m_edit->setText(actReportEdit->text());
    m_custom->setText(acCustomtReportEdit->text());
    m_program->setTitle(m_texts.Text("mnuProgram"));
    m_languages->setTitle(m_texts.Text("mnuLanguage"));
    vstReports->setHeaderLabels({m_texts.Text("colId"), m_texts.Text("colReport"), m_texts.Text("colFile")});
}

void TFormMainReportDesignerVyk::FillList()
{
    vstReports->clear();
    if (!m_catalogue)
        return;
    const auto &items = m_catalogue->GetReportList();
    for (int i = 0; i < int(items.size()); ++i) {
        const TReportItem &it = items[size_t(i)];
        auto *node = new QTreeWidgetItem(vstReports, {it.Id, it.Name, it.GetFileTitle()});
        node->setIcon(0, EntryIcon(style(), it.Id.isEmpty()));
        node->setData(0, Qt::UserRole, i);
    }
    vstReports->resizeColumnToContents(0);
    vstReports->setColumnWidth(1, 440);
    if (vstReports->topLevelItemCount() > 0)
        vstReports->setCurrentItem(vstReports->topLevelItem(0));
}

bool TFormMainReportDesignerVyk::RefusedForm(const QString &FileName)
{
    if (!QFileInfo(FileName).suffix().compare(QLatin1String("fr3"), Qt::CaseInsensitive)) {
        Tell(m_texts.Text("msgFr3Refused"));
        return true;
    }
    return false;
}

bool TFormMainReportDesignerVyk::actReportEditExecute()
{
    QTreeWidgetItem *node = vstReports->currentItem();
    if (!node || !m_catalogue)
        return false;
    const auto &items = m_catalogue->GetReportList();
    const int index = node->data(0, Qt::UserRole).toInt();
    if (index < 0 || index >= int(items.size()))
        return false;
    const TReportItem &entry = items[size_t(index)];
    m_catalogue->EditInPlace = entry.Id.isEmpty();
    m_editingCustom = false;
    return EditTemplate(entry.FileName);
}

bool TFormMainReportDesignerVyk::acCustomtReportEditExecute()
{
    const QString folder = m_catalogue ? m_catalogue->TemplateFolder : m_programFolder;
    const QString file = ChooseOpenFile(m_texts.Text("OpenDialog"), folder);
    if (file.isEmpty())
        return false;
    // Any file is saved under a name the operator chooses.
    m_editingCustom = true;
    return EditTemplate(file);
}

bool TFormMainReportDesignerVyk::EditTemplate(const QString &FileName)
{
    if (RefusedForm(FileName))
        return false;
    TDesignDocument document;
    QString error;
    if (!document.Load(FileName, &error)) {
        Tell(m_texts.Text("msgLoadFailed").arg(FileName, error));
        return false;
    }
    TFormDesigner designer(&document, &m_texts, this);
    designer.SaveReport = [this](TDesignDocument &d, bool ask) { return SaveReport(d, ask); };
    designer.Execute();
    return true;
}

bool TFormMainReportDesignerVyk::SaveReport(TDesignDocument &Document, bool AskName)
{
    QString file;
    if (!AskName && !m_editingCustom && EditInPlace()) {
        file = Document.FileName();
    } else {
        file = ChooseSaveFile(m_texts.Text("SaveDialog"), Document.FileName());
        if (file.isEmpty() || RefusedForm(file))
            return false;
        if (QFileInfo(file).suffix().isEmpty())
            file += vykreport::TemplateExtension();
    }
    QString error;
    if (!Document.Save(file, &error)) {
        Tell(m_texts.Text("msgSaveFailed").arg(file, error));
        return false;
    }
    return true;
}
