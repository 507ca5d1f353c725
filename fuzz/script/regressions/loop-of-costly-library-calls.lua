local t = {} for i = 1, 1e9 do time = string.rep('x.', 1024) .. i end
