"""Reading a table's declaration text: `ret qualified(params) [const]`, or a
constructor without `ret`, spelled as the binding's messages spell it."""

from bindgen import TableError


def split_params(text):
    """The parameter spellings of a list, split at the commas outside <> and ()."""
    out, depth, cur = [], 0, ""
    for ch in text:
        if ch in "<(":
            depth += 1
        elif ch in ">)":
            depth -= 1
            if depth < 0:
                raise TableError("unbalanced '%s' in the parameter list '%s'" % (ch, text))
        if ch == "," and depth == 0:
            if not cur.strip():
                raise TableError("empty parameter in the list '%s'" % text)
            out.append(cur.strip())
            cur = ""
        else:
            cur += ch
    if depth:
        raise TableError("unbalanced brackets in the parameter list '%s'" % text)
    if cur.strip():
        out.append(cur.strip())
    elif out:
        raise TableError("empty parameter in the list '%s'" % text)
    return out


def strip_const(s):
    s = s.strip()
    if s.endswith(" const"):
        s = s[: -len(" const")].strip()
    return s


class Decl:
    def __init__(self, text):
        self.text = text
        # The parameter list is the last parenthesised group, so that result
        # types and parameters may themselves hold parentheses.
        body = text.strip()
        tail = ""
        if body.endswith(" const"):
            body, tail = body[: -len(" const")].rstrip(), "const"
        if not body.endswith(")"):
            raise TableError("declaration without parameter list: '%s'" % text)
        close, depth, open_ = len(body) - 1, 0, -1
        for i in range(close, -1, -1):
            if body[i] == ")":
                depth += 1
            elif body[i] == "(":
                depth -= 1
                if depth == 0:
                    open_ = i
                    break
        if open_ < 0:
            raise TableError("unbalanced parentheses in the declaration '%s'" % text)
        head = body[:open_].rstrip()
        self.params = split_params(body[open_ + 1:close])
        if self.params == ["void"]:
            raise TableError("an empty parameter list is written '()', not '(void)': '%s'" % text)
        self.const = tail == "const"
        at = head.find("::operator")
        split = head.rfind(" ", 0, at) if at >= 0 else head.rfind(" ")
        # "morvex::SceneItem::operator ==" keeps its blank: it is one name.
        self.ret, self.qualified = (head[:split].strip(), head[split + 1:]) if split >= 0 else ("", head)
        if not self.qualified or not (self.qualified[0].isalpha() or self.qualified[0] == "_"):
            raise TableError("declaration without a name: '%s'" % text)
        self.scope, _, self.member = self.qualified.rpartition("::")
        if self.const and not self.scope:
            raise TableError("only a member can be const: '%s'" % text)

    def prototype(self):
        """As the overload messages list it."""
        return self.qualified + "(" + ",".join(self.params) + ")" + (" const" if self.const else "")
