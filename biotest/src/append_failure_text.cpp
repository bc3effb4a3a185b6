// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "append_failure_text.h"

namespace biotest::detail {

// Turns the cause of a failed append into the end of a Russian sentence, without a full stop, so
// that the caller can put its own text around it. The first switch answers the causes that explain
// themselves and leaves the step and the system code out. Only a cause that it does not answer
// reaches the second switch, which tells the failure by the step it happened in.
std::string reasonOf(const AppendFailure &failure)
{
    switch (failure.cause) {
    case AppendCause::FolderMissing:
        return "папки, в которой он должен лежать, нет";
    case AppendCause::IsFolder:
        return "под этим именем лежит папка, а не файл";
    case AppendCause::IsLink:
        return "под этим именем лежит ссылка на другой файл, а результаты записываются только в обычный "
               "файл; удалите ссылку, и файл будет создан заново";
    case AppendCause::NotRegularFile:
        return "под этим именем лежит не обычный файл, а канал или устройство";
    case AppendCause::HeldByOtherProgram:
        return "файл открыт в другой программе, и она не даёт в него записывать; закройте файл в той "
               "программе";
    case AppendCause::AccessDenied:
        return "нет права записи";
    case AppendCause::NotCreatable:
        return "такого файла нет, а создать его в этой папке нет права";
    case AppendCause::Replaced:
        return "пока шёл тест, файл заменили другим (например, сохранили в редакторе), а открыть новый "
               "файл нет права";
    case AppendCause::DiskFull:
        return "на диске нет места";
    case AppendCause::FileTooLarge:
        return "файл достиг предельного размера";
    case AppendCause::Other:
        break;
    }
    // The leading blank and the brackets let the code follow any step's text: code 5 while writing
    // gives "запись не удалась (системная ошибка 5)".
    const std::string code = " (системная ошибка " + std::to_string(failure.systemCode) + ")";
    switch (failure.step) {
    case AppendStep::Open:
        return "файл не удаётся открыть" + code;
    case AppendStep::Lock:
        return "файл не удаётся заблокировать для записи" + code;
    case AppendStep::Write:
        return "запись не удалась" + code;
    case AppendStep::Flush:
        return "данные не удаётся сохранить на диске" + code;
    }
    // Reached when the step matches no case above; without it the function would end without
    // returning a value.
    return "неизвестная ошибка" + code;
}

} // namespace biotest::detail
