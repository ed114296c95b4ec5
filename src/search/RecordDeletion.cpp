/*
 * Removes a record from the results and the catalogue after a yes; any other answer changes
 * neither.
 */
#include "search/RecordDeletion.h"

#include "model/TMusicCollection.h"
#include "model/TRecord.h"
#include "query/TRecordResultSet.h"
#include "ui/Commands.h"
#include "ui/MessageBox.h"

bool DeleteFoundRecord(const std::shared_ptr<TRecord>& record, TRecordResultSet& results,
                       TMusicCollection& catalogue) {
    // The control character has its own literal because the "A" after it would be read as another
    // hex digit.
    const std::string question = "\x03"
                                 "Are you sure you want to delete the record \"" +
                                 record->Title() + "\"?";
    if (MessageBox(question, mfWarning | mfYesButton | mfNoButton) != cmYes) {
        return false;
    }
    results.Delete(*record);
    catalogue.RemoveRecord(*record);
    catalogue.SetModified(true);
    return true;
}
