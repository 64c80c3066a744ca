#pragma once
// Chooser of a unit's controlled-device type (an infrared code-set id), by manufacturer (the text before the
// first "_") and a text filter; the first row "[null]" stands for no code set. It reads no database and
// changes no unit: it works on the caller's list and answers one id.

#include <QDialog>
#include <QModelIndex>
#include <QStringList>

namespace Ui {
class CDlgSelectIrDev;
}

class CDlgSelectIrDev : public QDialog
{
    Q_OBJECT
public:
    // The list is borrowed and must stay unchanged while the chooser lives.
    explicit CDlgSelectIrDev(const QStringList* pCtrlIds, QWidget* parent = nullptr);
    ~CDlgSelectIrDev() override;

    // After acceptance: the current row's id; empty for "[null]" or no current row.
    QString GetSelectedIrType();

    // The manufacturer of an id; empty when it has none (no "_", or "_" first).
    static QString Manufacturer(const QString& id);

private slots:
    void slotShowManfacturerIrDev(QString strFilter = QString());
    void slotSelectChanged();
    void on_lwIrDev_doubleClicked(QModelIndex index);

private:
    Ui::CDlgSelectIrDev* ui;
    const QStringList* m_pCtrlIdList;
};
