/*
 * Fills the About box with the program's icon, title and version; the title comes from the
 * executable's version data, or is a built-in name when that cannot be loaded.
 */
#include "console/window/about.h"
#include "ui_about.h"

#include <QCoreApplication>

#include "console/window/appicon.h"
#include "platform/versioninfo.h"

About::About(QWidget* parent)
    : QDialog(parent), ui(new Ui::About)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    QString title = QStringLiteral("Telvora Console");
    CVersionInfo version;
    if (version.Load(QCoreApplication::applicationFilePath()))
        title = version.GetAppTitle();
    version.Free();

    setWindowTitle(tr("About") + QLatin1Char(' ') + title);

    ui->lbIcon->setPixmap(CAppIcon::Get().pixmap(48, 48));

    ui->labelAppVer->setText(title + QStringLiteral(" V%1").arg(QStringLiteral("7.0.0-P1KT1.0")));
    // The label is sized to its new text first, so that the dialog then fits around it.
    ui->labelAppVer->adjustSize();
    adjustSize();
}

About::~About()
{
    delete ui;
}
