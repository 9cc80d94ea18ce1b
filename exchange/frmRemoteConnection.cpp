/*
 * Collects a name, a scale number and a port in a modal dialog and passes them to ModuleDataBase
 * to be stored. ExecuteRemoteConnection creates the form, publishes it in the global pointer, runs
 * it and deletes it. AkcOkExecute checks the input in steps and accepts the dialog only when a
 * positive id comes back, so an accepted result means a stored server.
 */
#include "exchange/frmRemoteConnection.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/ModuleDataBase.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"

// Set by ExecuteRemoteConnection, not by the constructor; it also serves as the lock that allows
// one window at a time.
TFormRemoteConnection *FormRemoteConnection = nullptr;

TFormRemoteConnection::TFormRemoteConnection(QWidget *Owner, const QString &StationName)
    : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_stationName(StationName)
{
    setObjectName(QStringLiteral("FormRemoteConnection"));
    setWindowTitle(QStringLiteral("Połączenie zdalne"));
    auto *top = new QVBoxLayout(this);
    LblInfoForm = new QLabel(QStringLiteral("Dodaj nowy serwer"), this);
    LblInfoForm->setObjectName(QStringLiteral("LblInfoForm"));
    QFont bold = LblInfoForm->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    LblInfoForm->setFont(bold);
    top->addWidget(LblInfoForm);

    auto *form = new QFormLayout;
    EdtName = new QLineEdit(this);
    EdtName->setObjectName(QStringLiteral("EdtName"));
    EdtName->setMaxLength(20);
    form->addRow(QStringLiteral("Nazwa"), EdtName);
    auto *scales = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        RBtn[i] = new QRadioButton(QString::number(i + 1), this);
        RBtn[i]->setObjectName(QStringLiteral("RBtn%1").arg(i + 1));
        // A change of choice fires toggled twice, once for the button going off and once for the
        // one going on. Only the second may store its index: going from 1 to 3 leaves m_scaleIndex
        // at 2.
        connect(RBtn[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                m_scaleIndex = i;
        });
        scales->addWidget(RBtn[i]);
    }
    scales->addStretch(1);
    // Checked after the handlers are connected, so the index and the buttons agree from the start.
    // The buttons share the dialog as parent, which makes them exclude one another.
    RBtn[0]->setChecked(true);
    form->addRow(QStringLiteral("Nr wagi"), scales);
    EdtPort = new QSpinBox(this);
    EdtPort->setObjectName(QStringLiteral("EdtPort"));
    // The spin box keeps the value within the valid TCP port numbers, so AkcOkExecute needs no
    // range check of its own.
    EdtPort->setRange(1, 65535);
    EdtPort->setValue(2224);
    form->addRow(QStringLiteral("Nr portu"), EdtPort);
    top->addLayout(form);

    AkcOk = new QAction(QStringLiteral("OK"), this);
    AkcOk->setObjectName(QStringLiteral("AkcOk"));
    connect(AkcOk, &QAction::triggered, this, &TFormRemoteConnection::AkcOkExecute);
    AkcCancel = new QAction(QStringLiteral("Anuluj"), this);
    AkcCancel->setObjectName(QStringLiteral("AkcCancel"));
    connect(AkcCancel, &QAction::triggered, this, &TFormRemoteConnection::AkcCancelExecute);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnOk = new QPushButton(AkcOk->text(), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    // Enter in the dialog presses OK.
    BtnOk->setDefault(true);
    connect(BtnOk, &QPushButton::clicked, AkcOk, &QAction::trigger);
    BtnCancel = new QPushButton(AkcCancel->text(), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    connect(BtnCancel, &QPushButton::clicked, AkcCancel, &QAction::trigger);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    top->addLayout(buttons);
    EdtName->setFocus();
    setMinimumWidth(340);
}

TFormRemoteConnection::~TFormRemoteConnection()
{
    // Clearing the pointer here lets the next ExecuteRemoteConnection open a window again.
    if (FormRemoteConnection == this)
        FormRemoteConnection = nullptr;
}

// The checks run from the cheapest to the final insert. Each refusal returns without closing the
// dialog, so what was typed is kept, and those about the name or port also move the focus to that
// field.
void TFormRemoteConnection::AkcOkExecute()
{
    const QString title = QApplication::applicationName();
    // The name is trimmed before it is tested and stored, so one made only of spaces counts as
    // empty.
    const QString name = EdtName->text().trimmed();
    if (name.isEmpty()) {
        ShowWarning(strtxtServerNameEmpty, title);
        EdtName->setFocus();
        return;
    }
    // Without a database module nothing can be checked or stored; the window simply stays.
    if (!ModuleDataBase)
        return;
    if (ModuleDataBase->ServerNameExists(name)) {
        ShowWarning(strtxtServerNameExists, title);
        EdtName->setFocus();
        return;
    }
    const int port = EdtPort->value();
    if (ModuleDataBase->IsServerPortUsed(port)) {
        ShowWarning(FormatText(strtxtServerPortExists, {port}), title);
        EdtPort->setFocus();
        return;
    }
    const int id = ModuleDataBase->AddRemoteScaleServer(name, m_scaleIndex, port, m_stationName);
    // -1 is kept apart from a database failure: it means the station already serves this scale.
    // The index counts from 0 and the message from 1, so index 2 is reported as scale 3.
    if (id == -1) {
        ShowWarning(FormatText(strtxtServerExistsForScale, {QString::number(m_scaleIndex + 1), m_stationName}), title);
        return;
    }
    if (id > 0)
        accept();
    // 0: the database failed; the window stays for another try.
}

void TFormRemoteConnection::AkcCancelExecute() { reject(); }

bool ExecuteRemoteConnection(QWidget *Owner, const QString &StationName)
{
    if (FormRemoteConnection)
        return false;
    // exec runs its own event loop, in which the owner may be destroyed and take the form with it.
    // The QPointer then becomes null, and the delete below does nothing instead of freeing the
    // form twice.
    QPointer<TFormRemoteConnection> form = new TFormRemoteConnection(Owner, StationName);
    FormRemoteConnection = form;
    const bool ok = form->exec() == QDialog::Accepted;
    delete form.data();
    return ok;
}
