GameMain = { started = 0 }
function GameMain.Startup() GameMain.started = GameMain.started + 1 end
function Update(dt, unscaled) local t = {} for i = 1, 10 do t[#t + 1] = string.format('%d', i) end end
local s = string.rep('key = value; ', 20)
for k, v in s:gmatch('(%w+) = (%w+)') do assert(k == 'key' and v == 'value') end
assert(pcall(require, 'ffi') == false and io == nil)
print = nil
