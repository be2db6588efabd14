#include "ui/FileChooser.h"

#include <QFileDialog>

namespace kestrovan {

QString FileChooser::GetOpenFileName(QWidget* parent, const QString& filter)
{
    std::optional<QString>& next = NextAnswer();
    if (next.has_value()) {
        QString answer = *next;
        next.reset();
        return answer;
    }
    // The dialog itself refuses names that do not exist, so a missing file only reaches the caller when it
    // vanishes after the choice; loading reports that as unreadable.
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

void FileChooser::SetNextAnswerForTesting(const QString& answer)
{
    NextAnswer() = answer;
}

std::optional<QString>& FileChooser::NextAnswer()
{
    static std::optional<QString> next;
    return next;
}

} // namespace kestrovan
