-- Helpers for the terrain module's scripts: errors with the location of the
-- line that raised them, and checks that name what failed.
local support = {}

function support.failure(f)
  local ok, err = pcall(f)
  assert(not ok, "expected an error")
  return err
end

-- The prefix the binding puts before a message raised by a call on the line
-- where f is defined.
function support.where(f)
  local info = debug.getinfo(f, "S")
  return info.short_src .. ":" .. info.linedefined .. ": "
end

function support.equal(actual, expected, what)
  if actual ~= expected then
    error(string.format("%s:\n  expected %q\n  got      %q", what, tostring(expected), tostring(actual)), 2)
  end
end

function support.collect()
  collectgarbage()
  collectgarbage()
end

return support
