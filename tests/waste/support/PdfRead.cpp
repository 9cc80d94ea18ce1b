// The printouts' PDF read-back, for the waste cards' prints.
#include "../../printouts/support/PdfReadBack.cpp"
