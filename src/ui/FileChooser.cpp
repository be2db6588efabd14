#include "ui/FileChooser.h"

#include <QFileDialog>

namespace kestrovan {

QString FileChooser::GetOpenFileName(QWidget* parent, const QString& directory, const QString& filter)
{
    LastRequest() = Request{directory, filter};
    std::optional<QString>& next = NextAnswer();
    if (next.has_value()) {
        QString answer = *next;
        next.reset();
        return answer;
    }
    // The open mode only accepts an existing file in an existing folder, so a missing file only reaches the
    // caller when it vanishes after the choice; loading reports that as unreadable.
    return QFileDialog::getOpenFileName(parent, QString(), directory, filter, nullptr,
                                        QFileDialog::HideNameFilterDetails);
}

void FileChooser::SetNextAnswerForTesting(const QString& answer)
{
    NextAnswer() = answer;
}

FileChooser::Request FileChooser::LastRequestForTesting()
{
    return LastRequest();
}

std::optional<QString>& FileChooser::NextAnswer()
{
    static std::optional<QString> next;
    return next;
}

FileChooser::Request& FileChooser::LastRequest()
{
    static Request last;
    return last;
}

} // namespace kestrovan
