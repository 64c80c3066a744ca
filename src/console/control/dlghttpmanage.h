#pragma once
// The project transfer with the IP controller: mode 0 uploads the given file, mode 1 downloads the project.
// Not built yet: no transfer starts, exec() returns Rejected at once and the file name stays empty.

#include <QDialog>
#include <QString>

class QFile;

class CDlgHttpManage : public QDialog
{
    Q_OBJECT
public:
    CDlgHttpManage(int nMode, QFile* pFile, QString strAddress, QWidget* parent = nullptr);

    int exec() override;

    // The dialog's file: the uploaded one, or the downloaded project once the download succeeded.
    QString GetFileName() const { return m_strFileName; }

private:
    int m_nMode = 0;
    QFile* m_pFile = nullptr;
    QString m_strAddress;
    QString m_strFileName;
};
