#include <string>

#include "engine/engine_context.h"
#include "engine/game_object_memento.h"
#include "engine/generic_game_object.h"
#include "text/string_functions.h"

namespace pellavan {

void GenericGameObject::CreateMemento(GameObjectMemento& memento) {
    // An object in a temporary state is remembered in the state it will go back to.
    memento.m_strCurrentState = m_ptrReturnStates.empty() ? CurrentState() : m_ptrReturnStates.front();
    // Name, position and visibility.
    memento.m_strObjectName = m_ObjectName;
    memento.m_nCurrentX = m_xpos;
    memento.m_nCurrentY = m_ypos;
    memento.m_bIsVisible = m_Visible;
    for (const auto& child : m_Children.Snapshot()) {
        auto childMemento = std::make_shared<GameObjectMemento>();
        child->CreateMemento(*childMemento);
        memento.m_ptrMementoChildren.Add(child->ObjectName(), childMemento);
    }
}

void GenericGameObject::LoadMemento(GameObjectMemento& memento) {
    // The state first, so that the stored position and visibility win over what it does.
    Derived()->ProcessState(memento.m_strCurrentState);
    // Name, position and visibility as they were.
    m_ObjectName = memento.m_strObjectName;
    m_xpos = memento.m_nCurrentX;
    m_ypos = memento.m_nCurrentY;
    m_Visible = memento.m_bIsVisible;
    // Children by name; a global object of that name comes back as a child (a tool in the tray).
    for (const auto& entry : memento.m_ptrMementoChildren.Entries()) {
        bool found = false;
        for (const auto& child : m_Children.Snapshot()) {
            if (!EqualsIgnoreCase(child->ObjectName(), entry.value->m_strObjectName)) continue;
            child->LoadMemento(*entry.value);
            found = true;
        }
        if (found || !context_.GlobalObjects) continue;
        for (const auto& global : context_.GlobalObjects->EntriesSnapshot()) {
            if (!EqualsIgnoreCase(global.key, entry.value->m_strObjectName) || !CanHold(global.value))
                continue;
            global.value->LoadMemento(*entry.value);
            m_Children.Add(global.value->ObjectName(), global.value);
        }
    }
}

void GenericGameObject::GetObjHeader(const std::string& /*savedFile*/) {}

}  // namespace pellavan
