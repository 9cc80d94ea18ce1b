#include "sqlconsole/frmExecSQL.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QScrollBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QStyle>
#include <QTableView>
#include <QTextCursor>
#include <QVBoxLayout>

#include "sqlconsole/cTolvaGrid.h"
#include "sqlconsole/frmResources.h"
#include "sqlconsole/uHelper.h"

namespace {

constexpr int MaxColumnWidth = 200;

// Cells drawn as one elided line of plain text: a screen of a wide result paints
// in a fraction of what full text layout per cell costs.
class TCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        const bool selected = Option.state & QStyle::State_Selected;
        if (selected)
            Painter->fillRect(Option.rect, Option.palette.brush(QPalette::Highlight));
        QString text = Index.data(Qt::DisplayRole).toString();
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QVariant align = Index.data(Qt::TextAlignmentRole);
        const QRect r = Option.rect.adjusted(3, 0, -3, 0);
        Painter->setPen(Option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        Painter->drawText(r, align.isValid() ? align.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter),
                          Option.fontMetrics.elidedText(text, Qt::ElideRight, r.width()));
        if (Option.state & QStyle::State_HasFocus) {
            Painter->setPen(QPen(Option.palette.color(QPalette::Text), 1, Qt::DotLine));
            Painter->drawRect(Option.rect.adjusted(0, 0, -1, -1));
        }
    }
};

QString AskFile(QWidget *parent, const QString &title, const QString &filter, bool save)
{
    QFileDialog dialog(parent, title);
    dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(QStringLiteral("sql"));
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

QString TFormExecSQL::FileFilter() const { return Text("strtxtFileFilter"); }

TFormExecSQL::TFormExecSQL(QWidget *Parent, std::intptr_t Handle, TExecTolva::TRules Rules, int CallTimeoutMs,
                           int Language)
    : QWidget(Parent), m_language(TFormResources::ValidLanguage(Language))
{
    setObjectName(QStringLiteral("FormExecSQL"));
    m_exec = new TExecTolva(Handle, Rules, CallTimeoutMs, 1000, this);
    m_exec->Language = m_language;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Vertical, this);
    layout->addWidget(m_splitter);

    reSql = new QPlainTextEdit(m_splitter);
    reSql->setObjectName(QStringLiteral("reSql"));
    reSql->setLineWrapMode(QPlainTextEdit::NoWrap);
    reSql->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reSql->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    reSql->setFont(mono);

    m_resultArea = new QWidget(m_splitter);
    auto *result = new QVBoxLayout(m_resultArea);
    result->setContentsMargins(0, 0, 0, 0);
    lblSqlResult = new QLabel(m_resultArea);
    lblSqlResult->setObjectName(QStringLiteral("lblSqlResult"));
    QFont bold = lblSqlResult->font();
    bold.setBold(true);
    lblSqlResult->setFont(bold);
    lblSqlResult->hide();
    result->addWidget(lblSqlResult);

    gridSqlResult = new QTableView(m_resultArea);
    gridSqlResult->setObjectName(QStringLiteral("gridSqlResult"));
    m_header = new TTolvaFilterHeader(gridSqlResult);
    gridSqlResult->setHorizontalHeader(m_header);
    m_model = new TTolvaResultModel(m_exec, this);
    m_proxy = new TTolvaFilterProxy(this);
    m_proxy->SetResultModel(m_model);
    gridSqlResult->setModel(m_proxy);
    gridSqlResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridSqlResult->setItemDelegate(new TCellDelegate(gridSqlResult));
    gridSqlResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridSqlResult->verticalHeader()->setDefaultSectionSize(gridSqlResult->fontMetrics().height() + 6);
    m_header->setSortIndicator(-1, Qt::AscendingOrder);
    gridSqlResult->setSortingEnabled(true);
    connect(m_header, &TTolvaFilterHeader::FilterChanged, m_proxy, &TTolvaFilterProxy::SetColumnFilter);
    connect(gridSqlResult->horizontalScrollBar(), &QScrollBar::valueChanged, m_header,
            &TTolvaFilterHeader::PlaceEditor);
    m_noData = new QLabel(gridSqlResult->viewport());
    m_noData->setObjectName(QStringLiteral("lblNoData"));
    m_noData->setAlignment(Qt::AlignCenter);
    m_noData->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &TFormExecSQL::UpdateNoData);
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, &TFormExecSQL::UpdateNoData);
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, &TFormExecSQL::UpdateNoData);
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &TFormExecSQL::UpdateNoData);
    gridSqlResult->hide();
    result->addWidget(gridSqlResult, 1);
    connect(m_exec, &TExecTolva::FetchFailed, this, [this](const QString &message) {
        reLog->setPlainText(Text("strtxtFetchFailed") + QLatin1Char('\n') + message);
        reLog->setVisible(true);
    });

    reLog = new QPlainTextEdit(m_resultArea);
    reLog->setObjectName(QStringLiteral("reLog"));
    reLog->setReadOnly(true);
    reLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reLog->hide();
    result->addWidget(reLog, 1);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 2);
    // The result area is empty until the first run: it gets its room now.
    m_splitter->setSizes({200, 400});

    auto action = [this](const char *name, void (TFormExecSQL::*slot)()) {
        auto *a = new QAction(this);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    actDoExecuteSql = action("actDoExecuteSql", &TFormExecSQL::actDoExecuteSqlExecute);
    actDoExecuteScript = action("actDoExecuteScript", &TFormExecSQL::actDoExecuteScriptExecute);
    actDoExecuteSqlTableList = action("actDoExecuteSqlTableList", &TFormExecSQL::actDoExecuteSqlTableListExecute);
    actCommitTrans = action("actCommitTrans", &TFormExecSQL::actCommitTransExecute);
    actRollbackTrans = action("actRollbackTrans", &TFormExecSQL::actRollbackTransExecute);
    actLoadFromFile = action("actLoadFromFile", &TFormExecSQL::actLoadFromFileExecute);
    actSaveToFile = action("actSaveToFile", &TFormExecSQL::actSaveToFileExecute);
    actClose = new QAction(this);
    actClose->setObjectName(QStringLiteral("actClose"));
    connect(actClose, &QAction::triggered, this, &TFormExecSQL::CloseRequested);

    ChooseOpenFile = [this](const QString &title, const QString &filter) { return AskFile(this, title, filter, false); };
    ChooseSaveFile = [this](const QString &title, const QString &filter) { return AskFile(this, title, filter, true); };
    ApplyTexts();
}

TFormExecSQL::~TFormExecSQL()
{
    // The views go before the executor they show.
    gridSqlResult->setModel(nullptr);
    delete m_proxy;
    delete m_model;
    delete m_exec;
}

QString TFormExecSQL::Text(const char *Key) const { return TFormResources::Text(Key, m_language); }

void TFormExecSQL::SetLanguage(int Language)
{
    m_language = TFormResources::ValidLanguage(Language);
    m_exec->Language = m_language;
    ApplyTexts();
}

void TFormExecSQL::ApplyTexts()
{
    actDoExecuteSql->setText(Text("actExecSql"));
    actDoExecuteScript->setText(Text("actExecScript"));
    actDoExecuteSqlTableList->setText(Text("actFieldList"));
    actCommitTrans->setText(Text("actCommitTrans"));
    actCommitTrans->setToolTip(Text("actCommitTrans.Hint"));
    actRollbackTrans->setText(Text("actRollbackTrans"));
    actRollbackTrans->setToolTip(Text("actRollbackTrans.Hint"));
    actLoadFromFile->setText(Text("actLoadFromFile"));
    actSaveToFile->setText(Text("actSaveToFile"));
    actClose->setText(Text("actClose.Tab"));
    m_header->SetInfoText(Text("strtxtFiltering"));
    m_noData->setText(Text("strtxtNoData"));
    if (lblSqlResult->isVisible() || !lblSqlResult->text().isEmpty()) {
        const bool script = lblSqlResult->property("script").toBool();
        lblSqlResult->setText(m_lastSuccess ? Text(script ? "strtxtFormExecSql_006" : "strtxtFormExecSql_001")
                                            : Text(script ? "strtxtFormExecSql_007" : "strtxtFormExecSql_002"));
    }
}

QStringList TFormExecSQL::SqlLines() const { return reSql->toPlainText().split(QLatin1Char('\n')); }

void TFormExecSQL::actDoExecuteSqlExecute()
{
    const QTextCursor c = reSql->textCursor();
    // A selection's paragraph breaks come as U+2029.
    QString sql = c.hasSelection() ? c.selectedText().replace(QChar(0x2029), QLatin1Char('\n')) : reSql->toPlainText();
    sql = sql.trimmed();
    QString error;
    const bool ok = m_exec->ExecuteSql(sql, error);
    ShowResult(ok, false, error);
}

void TFormExecSQL::actDoExecuteScriptExecute()
{
    QString error;
    const bool ok = m_exec->ExecuteScript(SqlLines(), error);
    ShowResult(ok, true, error);
}

void TFormExecSQL::actDoExecuteSqlTableListExecute()
{
    QString error;
    const bool ok = m_exec->ExecuteSql(THelper::GetFieldListSql(), error);
    ShowResult(ok, false, error);
}

void TFormExecSQL::actCommitTransExecute() { ShowResult(m_exec->Commit(), false, QString()); }

void TFormExecSQL::actRollbackTransExecute() { ShowResult(m_exec->Rollback(), false, QString()); }

void TFormExecSQL::actLoadFromFileExecute()
{
    const QString file = ChooseOpenFile(Text("OpenDialog1"), FileFilter());
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        QMessageBox::warning(this, windowTitle(), Text("strtxtFileUnreadable").arg(file));
        return;
    }
    reSql->setPlainText(QString::fromUtf8(f.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TFormExecSQL::actSaveToFileExecute()
{
    const QString file = ChooseSaveFile(Text("SaveDialog1"), FileFilter());
    if (file.isEmpty())
        return;
    QSaveFile f(file);
    const QByteArray bytes = reSql->toPlainText().toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        QMessageBox::warning(this, windowTitle(), Text("strtxtFileUnwritable").arg(file));
}

void TFormExecSQL::ResizeColumns()
{
    // Widths from the titles and the rows of the first screen, measured by the
    // font alone: a grid of many columns sizes itself in no time.
    const QFontMetrics cells(gridSqlResult->font());
    const QFontMetrics titles(m_header->font());
    const int rowHeight = qMax(1, gridSqlResult->verticalHeader()->defaultSectionSize());
    const int rows = qMin(m_model->rowCount(), gridSqlResult->viewport()->height() / rowHeight + 1);
    const int padding = 2 * gridSqlResult->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, gridSqlResult) + 8;
    gridSqlResult->setUpdatesEnabled(false);
    for (int c = 0; c < m_model->columnCount(); ++c) {
        int width = titles.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString()) + 24;
        for (int r = 0; r < rows && width < MaxColumnWidth; ++r)
            width = qMax(width, cells.horizontalAdvance(m_model->data(m_model->index(r, c)).toString()) + padding);
        gridSqlResult->setColumnWidth(c, qMin(width, MaxColumnWidth));
    }
    gridSqlResult->setUpdatesEnabled(true);
}

void TFormExecSQL::UpdateNoData()
{
    m_noData->setGeometry(gridSqlResult->viewport()->rect());
    m_noData->setVisible(m_proxy->rowCount() == 0);
}

void TFormExecSQL::ShowResult(bool Success, bool IsScript, const QString &ErrorText)
{
    m_lastSuccess = Success;
    // The columns of the last result go; the filters with them.
    m_header->SetColumns(0, QString());
    m_proxy->ClearFilters();
    m_proxy->sort(-1);
    m_header->setSortIndicator(-1, Qt::AscendingOrder);
    const bool grid = Success && !IsScript;
    const bool log = !Success && !ErrorText.isEmpty();
    gridSqlResult->setVisible(grid);
    reLog->setVisible(log);
    // The grid's size now, to know how many rows make its first screen.
    m_resultArea->layout()->activate();
    if (grid) {
        // The first screen comes with the columns (twice what it shows, so a first
        // scroll has rows at hand); the rest as the grid scrolls.
        const int rowHeight = qMax(1, gridSqlResult->verticalHeader()->defaultSectionSize());
        const int screen = qMax(25, 2 * (gridSqlResult->viewport()->height() / rowHeight + 1));
        if (m_model->rowCount() == 0 && m_exec->CanFetchMore())
            m_exec->FetchMore(screen);
        m_header->SetColumns(m_proxy->columnCount(), Text("strtxtFiltering"));
        ResizeColumns();
        gridSqlResult->scrollToTop();
        UpdateNoData();
    }
    if (log) {
        QString text = ErrorText;
        text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
        reLog->setPlainText(text);
    }
    lblSqlResult->setProperty("script", IsScript);
    lblSqlResult->setStyleSheet(Success ? QStringLiteral("color: #007a00;") : QStringLiteral("color: #c00000;"));
    lblSqlResult->setText(Success ? Text(IsScript ? "strtxtFormExecSql_006" : "strtxtFormExecSql_001")
                                  : Text(IsScript ? "strtxtFormExecSql_007" : "strtxtFormExecSql_002"));
    lblSqlResult->setVisible(true);
    Q_EMIT RunFinished();
}
