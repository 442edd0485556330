#include "dbgen/sqlgen/TransformationMLDMPD.h"

#include "dbgen/VariableDriver.h"
#include "document/DriverSGBD.h"
#include "document/ListDriverSGBD.h"
#include "platform/core/File.h"

IMPLEMENT_DYNCREATE(CTransformationMLDMPD, CObject)

CTransformationMLDMPD::CTransformationMLDMPD() : m_pDrivers(new CListDriverSGBD) {}

CTransformationMLDMPD::~CTransformationMLDMPD()
{
    delete m_pDrivers;
    delete m_pMainFile;
    delete m_pRulesFile;
    delete m_pTableFile;
    delete m_pVariables;
}

void CTransformationMLDMPD::CreateVariableList()
{
    delete m_pVariables;
    m_pVariables = new CListVariableDriver;
}

// The run itself comes with the options dialog; until then a run asks nothing and writes nothing.
void CTransformationMLDMPD::Run(CDiagramState*) {}
BOOL CTransformationMLDMPD::EditOptions(CDiagramState*) { return FALSE; }
void CTransformationMLDMPD::LoadOptions() {}
void CTransformationMLDMPD::SaveOptions() {}
