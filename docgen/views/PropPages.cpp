/*
 * Constructs the pages CPropPage01 to CPropPage11, each passing its own IDD, the number of its
 * dialog template, to the base; the element to edit comes later, through Bind.
 */
#include "docgen/views/PropPages.h"

CPropPage01::CPropPage01() : CDossierPropertyPage(IDD) {}
CPropPage02::CPropPage02() : CDossierPropertyPage(IDD) {}
CPropPage03::CPropPage03() : CDossierPropertyPage(IDD) {}
CPropPage04::CPropPage04() : CDossierPropertyPage(IDD) {}
CPropPage05::CPropPage05() : CDossierPropertyPage(IDD) {}
CPropPage06::CPropPage06() : CDossierPropertyPage(IDD) {}
CPropPage07::CPropPage07() : CDossierPropertyPage(IDD) {}
CPropPage08::CPropPage08() : CDossierPropertyPage(IDD) {}
CPropPage09::CPropPage09() : CDossierPropertyPage(IDD) {}
CPropPage10::CPropPage10() : CDossierPropertyPage(IDD) {}
CPropPage11::CPropPage11() : CDossierPropertyPage(IDD) {}
