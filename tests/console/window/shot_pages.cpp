// Pictures of the main window's group page and layout page over the fixture project, in English and
// Chinese, for a look by eye. The windows are left undeleted on purpose: a main window saves the project and
// list.xml when it goes, and a picture run must write nothing but pictures.

#include <QApplication>
#include <QDir>
#include <QTreeWidgetItem>

#include "console/window/formgrouplist.h"
#include "console/window/mainwindow.h"
#include "uisupport/chinesetranslators.h"
#include "uisupport/consolefixture.h"

namespace {

bool Save(QWidget& w, const QString& dir, const QString& name)
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    return w.grab().save(QDir(dir).filePath(name));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString dir = qEnvironmentVariable("QXI_SHOT_DIR", QDir::currentPath());
    QDir().mkpath(dir);
    int failures = 0;
    for (const QString& lang : {QStringLiteral("en_US"), QStringLiteral("zh_CN")}) {
        ChineseTranslators zh;
        if (lang == QLatin1String("zh_CN"))
            zh.Install();
        auto* fx = new ConsoleFixture;
        fx->BuildFullProject();
        for (int i = 0; i < fx->Mgr().GetDevCount(); ++i)
            fx->Mgr().GetDevAt(i)->m_bOnline = i % 2 == 0;

        auto* w = new MainWindow;
        w->resize(1400, 820);
        w->show();
        auto* tree = w->findChild<CFormGroupList*>(QStringLiteral("wgDevFrame_GroupRx"));
        failures += !Save(*w, dir, QStringLiteral("pages_all_%1.png").arg(lang));

        // The first wall of the tree.
        QTreeWidgetItem* group = nullptr;
        QTreeWidgetItem* wall = nullptr;
        QTreeWidgetItem* root = tree->RootItem();
        for (int g = 0; g < root->childCount() && !wall; ++g) {
            for (int c = 0; c < root->child(g)->childCount() && !wall; ++c) {
                if (CFormGroupList::ItemType(root->child(g)->child(c)) == CFormGroupList::E_IT_VW) {
                    wall = root->child(g)->child(c);
                }
            }
        }
        // The group page: the group with the most members.
        for (int g = 0; g < root->childCount(); ++g) {
            if (!group || root->child(g)->childCount() > group->childCount())
                group = root->child(g);
        }
        if (group) {
            tree->slotSetCurrentItem(group);
            failures += !Save(*w, dir, QStringLiteral("pages_group_%1.png").arg(lang));
        } else {
            ++failures;
        }
        if (wall) {
            tree->slotSetCurrentItem(wall);
            failures += !Save(*w, dir, QStringLiteral("pages_layout_%1.png").arg(lang));
        } else {
            ++failures;
        }
        w->hide();
        zh.Remove();
    }
    return failures == 0 ? 0 : 1;
}
