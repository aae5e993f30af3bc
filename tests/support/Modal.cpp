#include "support/Modal.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <memory>

void whenModal(std::function<void(QWidget *)> action)
{
    auto poll = std::make_shared<std::function<void()>>();
    auto shared = std::make_shared<std::function<void(QWidget *)>>(std::move(action));
    auto tries = std::make_shared<int>(0);
    *poll = [poll, shared, tries] {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            (*shared)(modal);
            *poll = nullptr; // break the cycle
            return;
        }
        if (++*tries > 2000) {
            *poll = nullptr;
            return;
        }
        QTimer::singleShot(5, *poll);
    };
    QTimer::singleShot(0, *poll);
}

void closeNextMessageBox(QString *text, QString *objectName)
{
    whenModal([text, objectName](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            return;
        }
        if (text) {
            *text = box->text();
        }
        if (objectName) {
            *objectName = box->objectName();
        }
        box->button(QMessageBox::Ok)->click();
    });
}

ModalWatch::ModalWatch()
{
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { poll(); });
    m_timer.start(20);
}

void ModalWatch::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
        return;
    }
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        seen << box->windowTitle() + QStringLiteral(": ") + box->text();
        if (QAbstractButton *ok = box->button(QMessageBox::Ok)) {
            ok->click();
            return;
        }
    } else if (messageBoxesOnly) {
        return;
    } else {
        seen << QString::fromLatin1(modal->metaObject()->className());
    }
    modal->close();
}
