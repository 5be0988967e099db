/*
 * Checks how a text item splits a long text into pages and keeps its current page valid. The tests
 * give the view a size first and then the text, since the page count follows from both. Each
 * result is read right after the setter, without an event loop turn, so the layout has to be
 * finished when the setter returns. Pages count from 0, and an empty view still has one.
 */
#include "native/document_view.h"
#include "support/test_environment.h"

#include <QSignalSpy>
#include <QTest>

namespace {

QString longText() {
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("第 %1 条：用户协议的条款会自动换行并分页显示。Terms wrap and page.\n").arg(i);
    return text;
}

} // namespace

class DocumentViewTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { isolateUserFolders(); }

private slots:
    void defaults() {
        DocumentView view;
        QCOMPARE(view.textColor(), QColor("#20202A"));
        QCOMPARE(view.page(), 0);
        QCOMPARE(view.pages(), 1);
    }

    void longTextIsPagedToTheItemSize() {
        DocumentView view;
        view.setSize(QSizeF(300, 200));
        view.setText(longText());
        QVERIFY2(view.pages() > 5, qPrintable(QString::number(view.pages())));
        const int pagesAtThisSize = view.pages();
        // At the same width the lines wrap as before, so twice the height can only lower the
        // number of pages.
        view.setSize(QSizeF(300, 400));
        QVERIFY(view.pages() < pagesAtThisSize);
    }

    void settingTextResetsThePageAndAlwaysSignals() {
        DocumentView view;
        view.setSize(QSizeF(300, 200));
        view.setText(longText());
        view.setPage(3);
        QCOMPARE(view.page(), 3);
        QSignalSpy textChanged(&view, &DocumentView::textChanged);
        // The text is the same as before, yet it must signal and return to page 0. A shortcut for
        // equal text in the setter would break this.
        view.setText(longText());
        QCOMPARE(view.page(), 0);
        QCOMPARE(textChanged.count(), 1);
    }

    void pageIsClampedToTheDocument_data() {
        QTest::addColumn<int>("requested");
        QTest::addColumn<bool>("expectLast");
        QTest::newRow("beyond the last page") << 100000 << true;
        QTest::newRow("negative") << -5 << false;
    }

    void pageIsClampedToTheDocument() {
        QFETCH(int, requested);
        QFETCH(bool, expectLast);
        DocumentView view;
        view.setSize(QSizeF(300, 200));
        view.setText(longText());
        QSignalSpy pageChanged(&view, &DocumentView::pageChanged);
        view.setPage(requested);
        QCOMPARE(view.page(), expectLast ? view.pages() - 1 : 0);
        // One signal is expected in both rows, even for -5, where the page is 0 before and after.
        QCOMPARE(pageChanged.count(), 1);
    }

    void tinyItemIsNotLaidOutAgain_data() {
        QTest::addColumn<QSizeF>("size");
        // Each size is one below a limit in one direction and ample in the other, so each limit is
        // tested by itself.
        QTest::newRow("narrower than 10") << QSizeF(9, 400);
        QTest::newRow("lower than 20") << QSizeF(300, 19);
    }

    void tinyItemIsNotLaidOutAgain() {
        QFETCH(QSizeF, size);
        DocumentView view;
        view.setSize(QSizeF(300, 200));
        view.setText(longText());
        view.setPage(2);
        const int pages = view.pages();
        QSignalSpy pageChanged(&view, &DocumentView::pageChanged);
        view.setSize(size);
        QCOMPARE(pageChanged.count(), 0);
        QCOMPARE(view.pages(), pages);
        QCOMPARE(view.page(), 2);
    }

    void shorterTextClampsTheCurrentPageOnResize() {
        DocumentView view;
        view.setSize(QSizeF(300, 200));
        view.setText(longText());
        view.setPage(view.pages() - 1);
        // The last page of the low layout lies beyond the end of the ten times higher one, so the
        // current page has to come down with the page count.
        view.setSize(QSizeF(300, 2000));
        QVERIFY(view.page() <= view.pages() - 1);
    }
};

QTEST_MAIN(DocumentViewTest)
#include "document_view_test.moc"
