/*
 * Runs a modal form for a picture path and a terrain size, and turns the way it was closed into
 * one of three answers. OK hands back the edited texts, No Map hands back a removal, and any other
 * way out gives a default answer, which means cancel. An answer queued beforehand is used up first
 * and no window is built.
 */
#include "ui/MapDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/FileChooser.h"

namespace kestrovan {

MapDialog::Answer MapDialog::Ask(QWidget* parent, const QString& path, const QString& sizeText)
{
    std::optional<Answer>& next = NextAnswer();
    if (next.has_value()) {
        Answer answer = *next;
        next.reset();
        return answer;
    }
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Map under the preview"));
    auto* pathEdit = new QLineEdit(path, &dialog);
    pathEdit->setMinimumWidth(360);
    auto* choose = new QPushButton(QStringLiteral("Choose…"), &dialog);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(pathEdit, 1);
    pathRow->addWidget(choose);
    auto* sizeEdit = new QLineEdit(sizeText, &dialog);
    sizeEdit->setToolTip(QStringLiteral("The terrain's size in metres: the picture covers script X and Y from 0 to "
                                        "this, north up."));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Picture (PNG or JPEG):"), pathRow);
    form->addRow(QStringLiteral("Terrain size, m:"), sizeEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QPushButton* remove = buttons->addButton(QStringLiteral("No Map"), QDialogButtonBox::DestructiveRole);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // Declared outside the handlers because the removal handler writes to it by reference; it
    // stays alive for the whole of exec().
    Answer answer;
    QObject::connect(choose, &QPushButton::clicked, &dialog, [&dialog, pathEdit] {
        const QString folder = QFileInfo(pathEdit->text()).absolutePath();
        // A folder that does not exist is replaced by an empty one, which leaves the starting
        // place to the system.
        const QString chosen = FileChooser::GetOpenFileName(&dialog, QFileInfo(folder).isDir() ? folder : QString(),
                                                            QString::fromLatin1(kPictureFilter));
        if (!chosen.isEmpty()) {
            pathEdit->setText(QDir::toNativeSeparators(chosen));
        }
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A button with the destructive role sets off neither accepted nor rejected, so it needs its
    // own handler to close the dialog. The choice is set before done(), and the code after exec()
    // reads it to tell removal from OK.
    QObject::connect(remove, &QPushButton::clicked, &dialog, [&dialog, &answer] {
        answer.choice = Answer::Choice::Remove;
        dialog.done(QDialog::Accepted);
    });
    if (dialog.exec() != QDialog::Accepted) {
        return Answer();
    }
    if (answer.choice != Answer::Choice::Remove) {
        answer.choice = Answer::Choice::Use;
        // Only the path is trimmed; the size goes back as typed, for the caller to interpret.
        answer.path = pathEdit->text().trimmed();
        answer.sizeText = sizeEdit->text();
    }
    return answer;
}

void MapDialog::SetNextAnswerForTesting(const Answer& answer)
{
    NextAnswer() = answer;
}

std::optional<MapDialog::Answer>& MapDialog::NextAnswer()
{
    static std::optional<Answer> next;
    return next;
}

} // namespace kestrovan
