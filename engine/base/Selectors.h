#pragma once
// Member-function pointer types for scheduled steps and call-function actions. They are stored
// as pointers to members of Ref; the macros cast a derived class's member to them.

namespace engine {

class Ref;
class Node;

using SEL_SCHEDULE = void (Ref::*)(float);
using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncN = void (Ref::*)(Node*);
using SEL_CallFuncND = void (Ref::*)(Node*, void*);

}  // namespace engine

#define schedule_selector(SELECTOR) static_cast<::engine::SEL_SCHEDULE>(&SELECTOR)
#define callfunc_selector(SELECTOR) static_cast<::engine::SEL_CallFunc>(&SELECTOR)
#define callfuncN_selector(SELECTOR) static_cast<::engine::SEL_CallFuncN>(&SELECTOR)
#define callfuncND_selector(SELECTOR) static_cast<::engine::SEL_CallFuncND>(&SELECTOR)
