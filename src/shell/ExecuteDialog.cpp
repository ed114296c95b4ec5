/*
 * Passes a dialog through the application's validity check, fills its controls, runs it modally
 * and collects the result.
 */
#include "shell/ExecuteDialog.h"

#include "ui/TDialog.h"
#include "ui/TProgram.h"

uint16_t ExecuteDialog(std::unique_ptr<TDialog> dialog, TDataRecord* data) {
    TProgram* program = TProgram::Application;
    if (program == nullptr) {
        return cmCancel;
    }
    dialog = program->ValidView(std::move(dialog));
    if (dialog == nullptr) {
        return cmCancel;
    }
    if (data != nullptr) {
        TDataReader reader(*data);
        dialog->SetData(reader);
    }
    uint16_t result = program->ExecView(dialog.get());
    if (result != cmCancel && data != nullptr) {
        // Gathered in a record of its own and moved over whole, so no old value stays in the
        // caller's record.
        TDataRecord delivered;
        TDataWriter writer(delivered);
        dialog->GetData(writer);
        *data = std::move(delivered);
    }
    return result;
}
