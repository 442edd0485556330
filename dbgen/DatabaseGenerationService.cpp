/*
 * Answers the model's generation requests by making a run object on the stack for each one and
 * letting it do the work. The two text queries go to the caller's running generation when
 * `context` is given; otherwise they prepare a private run with driver, document and variable
 * list, and turn a CException into an empty text.
 */
#include "dbgen/DatabaseGenerationService.h"

#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "dbgen/update/UpdateDataBase.h"
#include "foundation/LinksList.h"
#include "objects/conceptual/RegleGestion.h"
#include "platform/core/Exception.h"

void CDatabaseGenerationService::GenerateScript(CDiagramState* state)
{
    CTransformationMLDMPD run;
    run.Run(state);
}

void CDatabaseGenerationService::UpdateDatabase(CDiagramState* state)
{
    CUpdateDataBase run;
    run.Run(state);
}

CString CDatabaseGenerationService::GetProcedureHeader(CRegleGestion* rule, CDriverSGBD* driver,
                                                       CTransformationMLDMPD* context)
{
    // A running generation answers with its own driver, so `rule` and `driver` are tested only
    // below this point.
    if (context)
        return context->GetProcedureHeader(rule);
    if (!rule || !driver)
        return CString();
    CTransformationMLDMPD run;
    run.m_pDriver = driver;
    run.m_pDocument = rule->GetDocument();
    run.CreateVariableList();
    try {
        // The header is built after the names are normalized, and a refusal in either step ends in
        // the handler below.
        run.NormalizeRuleNames(rule);
        return run.GetProcedureHeader(rule);
    } catch (const CException&) {
        // A refused name or a bad driver text has been told; the code gets no header.
        return CString();
    }
}

CString CDatabaseGenerationService::GetParameterTypeText(CMessageLink* parameter, CDriverSGBD* driver,
                                                         CTransformationMLDMPD* context)
{
    if (context)
        return context->GetParameterTypeText(parameter);
    if (!parameter || !driver)
        return CString();
    CTransformationMLDMPD run;
    run.m_pDriver = driver;
    run.m_pDocument = parameter->GetDocument();
    run.CreateVariableList();
    try {
        return run.GetParameterTypeText(parameter);
    } catch (const CException&) {
        return CString();
    }
}
