#pragma once
// Keeps the project's location and group lists and their members: the locations and groups on the left,
// the RX units and the layouts with tick boxes on the right. Clicking an entry ticks its members; OK renames
// the entry and gives its name to the ticked rows and takes it from the unticked ones. Every change goes to
// the model at once; the dialog stays open until it is closed.

#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QTreeWidgetItem;
namespace Ui { class DlgGroup; }

class DlgGroup : public QDialog
{
    Q_OBJECT

public:
    explicit DlgGroup(QWidget* parent = nullptr);
    ~DlgGroup() override;

private slots:
    void slotOnLoctionItemChange(QTreeWidgetItem* current, int column);
    void slotOnGroupItemChange(QTreeWidgetItem* current, int column);
    void slotOnDevSelectAll(bool checked);
    void slotOnSceneSelectAll(bool checked);
    void on_pbAdd_clicked();
    void on_pbDelete_clicked();
    void on_pbOK_clicked();

private:
    void InitTrees();
    QTreeWidgetItem* FindTopLevelItem(QString text);
    // Ticks the members of the clicked entry and remembers it; bLocation tells its kind.
    void LoadEntry(QTreeWidgetItem* item, bool bLocation);

    Ui::DlgGroup* ui;
    QList<QCheckBox*> m_listDevCheckBox;
    QList<QCheckBox*> m_listSceneCheckBox;
    QString m_strCurName;
};
