#pragma once
// The designer's property panel: the page's paper, orientation and margins; a
// band's kind, dataset, rows, height, stretch and visibility; an item's place and
// size, text (with the bracket fields [VARIABLE] and [dataset.FIELD]), font,
// alignment, frame, format, picture and barcode. Every change is one step of the
// template's history; lengths show in the template's units (millimetres, or
// characters and lines for dot-matrix templates).

#include <QWidget>

#include <functional>

#include "designer/cDesignDocument.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class TDesignerTexts;

class TDesignProperties : public QWidget
{
    Q_OBJECT
public:
    TDesignProperties(TDesignDocument *Document, const TDesignerTexts *Texts, QWidget *Parent = nullptr);

    void ApplyTexts();

    // The picture file dialog (tests answer it).
    std::function<QString()> ChoosePicture;

    // Page.
    QLineEdit *edtPageName = nullptr;
    QComboBox *cmbPaper = nullptr;
    QDoubleSpinBox *spnPageWidth = nullptr;
    QDoubleSpinBox *spnPageHeight = nullptr;
    QComboBox *cmbOrientation = nullptr;
    QDoubleSpinBox *spnMargin[4] = {};
    // Band.
    QLineEdit *edtBandName = nullptr;
    QComboBox *cmbKind = nullptr;
    QComboBox *cmbDataset = nullptr;
    QSpinBox *spnRows = nullptr;
    QDoubleSpinBox *spnBandHeight = nullptr;
    QCheckBox *chkBandStretch = nullptr;
    QCheckBox *chkBandVisible = nullptr;
    QLineEdit *edtCondition = nullptr;
    QLabel *lblFilter = nullptr;
    // Item.
    QLineEdit *edtItemName = nullptr;
    QLabel *lblType = nullptr;
    QDoubleSpinBox *spnX = nullptr, *spnY = nullptr, *spnW = nullptr, *spnH = nullptr;
    QPlainTextEdit *memText = nullptr;
    QComboBox *cmbInsertField = nullptr;
    QFontComboBox *cmbFont = nullptr;
    QDoubleSpinBox *spnFontSize = nullptr;
    QCheckBox *chkBold = nullptr, *chkItalic = nullptr;
    QComboBox *cmbAlign = nullptr, *cmbVAlign = nullptr;
    QCheckBox *chkWrap = nullptr, *chkStretch = nullptr, *chkFrame = nullptr, *chkVisible = nullptr;
    QDoubleSpinBox *spnLineWidth = nullptr;
    QLineEdit *edtFormat = nullptr;
    QLineEdit *edtPicture = nullptr;
    QToolButton *btnPicture = nullptr;
    QComboBox *cmbBarcode = nullptr, *cmbRotation = nullptr;
    QCheckBox *chkMatrix[5] = {};
    QComboBox *cmbSubreportPage = nullptr;
    QCheckBox *chkPrintOnParent = nullptr;

public Q_SLOTS:
    // Shows the selected object's values.
    void Refresh();

private:
    QWidget *BuildPage();
    QWidget *BuildBand();
    QWidget *BuildItem();
    QDoubleSpinBox *Length(QWidget *Parent);
    // The object's change, recorded (Key merges a run of changes of one value).
    void Edit(const QString &Key, const std::function<void()> &Change);
    void RenameSelected(QLineEdit *Edit);
    QString T(const char *Key) const;
    double UnitX() const;
    double UnitY() const;

    TDesignDocument *m_doc;
    const TDesignerTexts *m_texts;
    bool m_updating = false;
    QStackedWidget *m_stack = nullptr;
    QLabel *m_none = nullptr;
    QLabel *m_units = nullptr;
    QFormLayout *m_pageForm = nullptr, *m_bandForm = nullptr, *m_itemForm = nullptr;
};
