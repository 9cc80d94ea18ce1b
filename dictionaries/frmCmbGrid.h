#pragma once
// The drop-down pickers under the weighing window's lookup fields: one for the
// customers, one for each of the eleven dictionary tables, and the vehicle-number
// picker under the plate edit. They are one window design: a borderless window that
// stays on top without taking the keyboard from the field, an orange margin by which
// the operator sizes it (right edge, bottom edge, bottom-right corner), a read-only
// grid over the data module's picker data source, an optional clear-filter strip, a
// position file with its size and columns, and a one-shot timer that closes every
// other picker three seconds after it is shown. What the members differ in is data
// (TCmbGridKind).
//
// The field keeps the typing: its edit keeps the focus while the picker is shown and
// its search timer hands the text to the search. TCmbGridDriver does what the
// weighing window does with a picker: it opens, positions and shows it, runs the
// search through the data module, moves the cursor with Up and Down and takes the
// current row into the field on Enter. A search is one query of the data module; a
// database that is gone makes it fail at once (the connection waits between its
// reconnection attempts), so the picker shows no rows and the window goes on.

#include "core/vykTestSeam.h"
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;
class QTableView;
class TDictDataSource;
class TFormSizeHelper;
class TFormStorage;
class TFrmWeight;
class TGridSaveColumnHelper;
class TWeightOpt;

// The members of the family, in the order in which a picker's timer closes the others.
enum class TCmbGridKind
{
    Customer = 0,
    TabOne,
    TabTwo,
    TabThree,
    TabFour,
    TabFive,
    TabSix,
    TabSeven,
    TabEight,
    TabNine,
    TabTen,
    TabEleven,
    Vehicle,
};
constexpr int CmbGridKindCount = 13;
// The kind of dictionary table n (1..11).
TCmbGridKind CmbGridKindOfTab(int n);

// Where the mouse in the window's margin sizes it from.
enum class TSizeEdge
{
    None,
    Right,
    Bottom,
    BottomRight,
};
// The edge for a point in window coordinates: a border of 3 pixels and a corner of
// 19; the left and top edges never size (the top-left corner stays under the field).
TSizeEdge CmbGridHitTest(int x, int y, int width, int height);

class TFormCmbGrid : public QWidget
{
    Q_OBJECT
public:
    struct TColumn
    {
        const char *Field;
        int Width;
    };
    // What a member differs in.
    struct TSpec
    {
        const char *StoragePath; // also the window's object name
        const char *PositionFile;
        QVector<TColumn> Columns;
        int DesignWidth;
        int DesignHeight;
        bool ClearFilter;
        bool HideErpColumn;    // ID_FROM_ERP never shows
        bool BoundFieldsOnly;  // a column shows only when its field exists and is visible
        int BigWider;          // pixels wider with big controls
        bool WidthFromEdit;    // takes the field's edit width
        bool WrapTitles;
    };
    static const TSpec &Spec(TCmbGridKind kind);

    // The picker of a lookup field (Frame) or of the plate edit (Edit, the vehicle
    // picker). Created hidden; Left and Top are the screen position of its top-left
    // corner.
    TFormCmbGrid(TCmbGridKind kind, TDictDataSource *source, TWeightOpt *options, int Left, int Top,
                 TFrmWeight *Frame, QLineEdit *Edit = nullptr);
    ~TFormCmbGrid() override;

    TCmbGridKind Kind() const { return m_kind; }
    void SetPosition(int Left, int Top);
    int PopupLeft = 0;
    int PopupTop = 0;
    bool FirstShow = true;
    bool FilterCleared = false;

    TDictDataSource *Source() const { return m_source; }
    QTableView *DBGrid = nullptr;
    QWidget *pnlBottom = nullptr;
    QPushButton *btnClearFilter = nullptr;
    QTimer *TimerWnd = nullptr;
    QPointer<TFrmWeight> LookupFrame;
    QPointer<QLineEdit> TargetEdit;
    TFormStorage *JvFormStorage = nullptr;
    std::unique_ptr<TGridSaveColumnHelper> ColumnHelper;
    std::unique_ptr<TFormSizeHelper> SizeHelper;

    // The vehicle picker hands its choice to its owner (AcceptVehicleNumber with
    // true); the dictionary pickers call the field's Enter handler. The weighing
    // window has its own plate list and opens no vehicle picker.
    TTestSeam<void(bool)> AcceptVehicleNumber;
    // The plate edit's change handler, run when the vehicle picker is shown.
    TTestSeam<void()> PlateChanged;

    // Keys and mouse of the grid (public so that tests can drive them directly).
    void DBGridKeyDown(int Key);
    void DBGridDblClick();
    void btnClearFilterClick();
    void TimerWndTimer();
    // Moves the data set's cursor and the grid's current row together.
    void MoveCursor(int delta);

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    TCmbGridKind m_kind;
    TDictDataSource *m_source;
    TWeightOpt *m_options;
    TSizeEdge m_resizing = TSizeEdge::None;
    QPoint m_pressPos;
    QSize m_pressSize;
    bool m_syncing = false;
    void applyColumnRules();
    void WMAfterShow();
    void syncGridToCursor();
};

// The one instance of each member (none while it does not exist).
TFormCmbGrid *CmbGridPicker(TCmbGridKind kind);
// Closes (frees) every picker, or every one but Except.
void CloseCmbGridPickers(TFormCmbGrid *Except = nullptr);

// What the weighing window does with the picker of one lookup field.
class TCmbGridDriver : public QObject
{
    Q_OBJECT
public:
    // Binds the field's search, Up, Down, Enter and open action to the picker.
    TCmbGridDriver(TFrmWeight *Frame, TCmbGridKind Kind, TDictDataSource *Source, TWeightOpt *Options,
                   QObject *parent = nullptr);

    // Reopens the data module's picker query with the typed text; FilterCleared tells
    // that the operator cleared the picker's filters.
    std::function<void(const QString &Text, bool FilterCleared)> Search;
    // Takes a row of the picker's data source into the field (default: ID, KOD and
    // WARTOSC, or NAZWA_FIRMY for customers).
    std::function<void(int Row)> TakeRow;
    // Only while the program is the active application (tests may switch it off).
    static inline bool OnlyWhenActive = true;

    // Creates the picker below the field's edit, or moves a hidden one there, and
    // shows it; a visible picker stays as it is.
    TFormCmbGrid *OpenPicker();
    // Opens the picker and searches for the field's text as the open picker leaves it
    // (a chosen entry is cleared by the opening, and the list then shows every entry);
    // nothing while a dictionary editor is open over the window. The picker, or null.
    TFormCmbGrid *Reopen();
    TFormCmbGrid *Picker() const { return CmbGridPicker(m_kind); }
    void EnterHandler(bool FromPicker);

private:
    QPointer<TFrmWeight> m_frame;
    TCmbGridKind m_kind;
    TDictDataSource *m_source;
    TWeightOpt *m_options;
    void onSearch(const QString &text);
    // Typed: the text of a search that fell due; without it the edit's own.
    TFormCmbGrid *openAndSearch(const std::optional<QString> &Typed);
};
