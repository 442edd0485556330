/*
 * Builds the shared settings record on first use and deletes the clipboard objects it owns, last
 * to first.
 */
#include "forms/script/HyperSettings.h"

CHyperSettings* HyperSettings()
{
    static CHyperSettings settings;
    return &settings;
}

CHyperSettings::~CHyperSettings() { EmptyDesignObjects(); }

void CHyperSettings::EmptyDesignObjects()
{
    for (INT_PTR i = m_aDesignObjects.GetSize() - 1; i >= 0; --i)
        delete m_aDesignObjects.GetAt(i);
    m_aDesignObjects.RemoveAll();
}
